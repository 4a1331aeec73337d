// The engine's error descriptions, in the Spanish the window shows as it stands. Names
// and words from the query are quoted as «…», cut short and made well-formed first.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvanta {

[[noreturn]] void throwSyntaxErrorNear(std::string_view word, std::string_view expectation = {});
[[noreturn]] void throwSyntaxErrorAtEnd(std::string_view expectation);
[[noreturn]] void throwUnknownTable(std::string_view table);
[[noreturn]] void throwUnknownColumn(std::string_view column);
[[noreturn]] void throwUnreadableColumn(std::string_view column);
[[noreturn]] void throwTableNotInFrom(std::string_view table);
[[noreturn]] void throwTableRepeatedInFrom(std::string_view table);
[[noreturn]] void throwTooManyTables(std::size_t most);
[[noreturn]] void throwAmbiguousColumn(std::string_view column, std::string_view table1,
                                       std::string_view table2);
[[noreturn]] void throwParameterCount(std::size_t expected, std::size_t given);
[[noreturn]] void throwTooManyRows();
[[noreturn]] void throwNoSuchCell();

}  // namespace orvanta
