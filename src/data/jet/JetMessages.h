// The engine's descriptions of what went wrong, in the words the user reads after
// "Mensaje de sistema:". Each names the file as the program asked for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::jet::messages {

std::string fileMissing(std::string_view fileName);
std::string fileMissingFromFolders(std::string_view fileName,
                                   const std::vector<std::string>& folders);
std::string isFolder(std::string_view fileName);
std::string noPermission(std::string_view fileName);
std::string cannotOpen(std::string_view fileName);
std::string cannotRead(std::string_view fileName);
std::string emptyFile(std::string_view fileName);
std::string notADatabase(std::string_view fileName);
std::string damaged(std::string_view fileName);
std::string unsupportedFormat(std::string_view fileName);
std::string inUse(std::string_view fileName);
std::string changedWhileReading(std::string_view fileName);
std::string noSystemResources(std::string_view fileName);
// A limit or a fault of the system, not of the file, kept the program from reading it.
std::string systemRefused(std::string_view fileName);
std::string decoderMissing(std::string_view fileName);
std::string readingInterrupted(std::string_view fileName);
std::string readingTookTooLong(std::string_view fileName);

std::string databaseClosed();
std::string recordsetClosed();
std::string noCurrentRecord();
std::string unknownField(std::string_view fieldName);

}  // namespace orvanta::jet::messages
