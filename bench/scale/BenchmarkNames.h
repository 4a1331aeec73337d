// The benchmarks' names after the directory's: "3000/search one-shot/orvanta". The tables
// look figures up by them; the targets reuse the figures the other tables measure.
#pragma once

namespace orvanta::bench::key {

inline constexpr const char* searchWarm = "search warm/";
inline constexpr const char* brandsWarm = "brand lookup warm/";
inline constexpr const char* searchOneShot = "search one-shot/";
inline constexpr const char* brandsOneShot = "brand lookup one-shot/";
inline constexpr const char* brandSearchOneShot = "brand search one-shot/";
inline constexpr const char* windowWarm = "window/";             // + action
inline constexpr const char* windowProcess = "window process/";  // + action
inline constexpr const char* sqliteAction = "sqlite/";           // + action
inline constexpr const char* sqliteProcess = "sqlite3 process/";
inline constexpr const char* mdbExportProcess = "mdb-export process/";
inline constexpr const char* headless = "headless run/";  // + orvanta, sqlite, mdb-export
inline constexpr const char* driveLoad = "orvanta-drive load";
inline constexpr const char* conversion = "conversion to SQLite";
// Before any of the above: the same process pinned to two processors.
inline constexpr const char* twoCores = "two cores/";

inline constexpr const char* orvanta = "orvanta";
inline constexpr const char* sqlite = "sqlite";
inline constexpr const char* mdbExport = "mdb-export";

}  // namespace orvanta::bench::key
