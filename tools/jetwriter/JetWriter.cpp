/*
 * Builds a whole Jet 4 file in memory as a vector of pages, where a page's index is its page
 * number, and then writes it out in one go. The tables are checked first; then each one reserves
 * its definition page and appends its data pages, and the catalog follows with a row per user
 * table. Definition pages are filled in last, because they need row counts and pointers to usage
 * maps that exist only once the data is placed. Errors in a row or column gain the table's name on
 * their way up.
 */
#include "JetWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "DataPagePacker.h"
#include "HeaderPage.h"
#include "JetTableLayout.h"
#include "JetText.h"
#include "TableDefinitionPage.h"
#include "UsageMaps.h"
#include "data/Table.h"

namespace orvanta::jet {

namespace {

// The reader bootstraps its catalog from this page.
constexpr std::uint32_t kCatalogPage = 2;
constexpr std::uint32_t kFreeSpaceMapPage = 1;
constexpr std::uint32_t kMaxPages = 1u << 24;  // row pointers keep 24 bits of page number
constexpr int kMaxColumns = 255;               // the reader keeps one byte of column number
constexpr std::size_t kMaxNameLength = 64;
constexpr double kTableObjectType = 1;

JetType jetType(WriterType type) {
    switch (type) {
        case WriterType::Long:
            return JetType::Long;
        case WriterType::Double:
            return JetType::Double;
        case WriterType::DateTime:
            return JetType::DateTime;
        case WriterType::Memo:
            return JetType::Memo;
        case WriterType::Text:
            break;
    }
    return JetType::Text;
}

JetColumnDeclaration jetColumn(const WriterColumn& column) {
    return {column.name, jetType(column.type), column.maxChars};
}

// Decoding serves as the validity check and also gives the length in UTF-16 units, so a character
// beyond U+FFFF counts as two against the limit. Errors from decodeUtf8 are rethrown with the kind
// of object and its name in front.
void checkName(const std::string& name, const std::string& what) {
    std::u16string units;
    try {
        decodeUtf8(name, units);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(what + " \"" + name + "\": " + error.what());
    }
    if (units.empty() || units.size() > kMaxNameLength) {
        throw std::runtime_error(what + " \"" + name + "\": a name takes 1 to " +
                                 std::to_string(kMaxNameLength) + " characters");
    }
}

void checkColumns(const WriterTable& table) {
    const std::string where = "table " + table.name;
    if (table.columns.empty() || table.columns.size() > kMaxColumns) {
        throw std::runtime_error(where + ": a table has 1 to " + std::to_string(kMaxColumns) +
                                 " columns");
    }
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const WriterColumn& column = table.columns[i];
        try {
            checkColumnDefinition(column);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(where + ", " + error.what());
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (equalsIgnoringAsciiCase(table.columns[k].name, column.name)) {
                throw std::runtime_error(where + ": two columns named " + column.name);
            }
        }
    }
}

// The reader looks tables up by name without regard to ASCII case.
void checkTables(const std::vector<WriterTable>& tables) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
        checkName(tables[i].name, "table");
        for (std::size_t k = 0; k < i; ++k) {
            if (equalsIgnoringAsciiCase(tables[k].name, tables[i].name)) {
                throw std::runtime_error("two tables named " + tables[i].name);
            }
        }
        // storeCatalog adds a table of this name itself, so a user table may not take it, whatever
        // its capitals.
        if (equalsIgnoringAsciiCase(tables[i].name, "MSysObjects")) {
            throw std::runtime_error("table MSysObjects: the name belongs to the catalog");
        }
        checkColumns(tables[i]);
    }
}

// The reader binds these catalog columns by name; LvProp must stay null, or it would be
// parsed as a property blob.
const std::vector<JetColumnDeclaration>& catalogColumns() {
    // storeCatalog fills its rows by position, so a change of order here must be repeated there.
    static const std::vector<JetColumnDeclaration> columns{{"Id", JetType::Long},
                                                           {"Name", JetType::Text, 128},
                                                           {"Type", JetType::Int},
                                                           {"Flags", JetType::Long},
                                                           {"LvProp", JetType::Ole}};
    return columns;
}

void checkPageCount(const std::vector<Page>& file) {
    // Page numbers start at 0, so exactly 16777216 pages still fit: the last is 16777215, the
    // largest 24-bit value.
    if (file.size() > kMaxPages) {
        throw std::runtime_error("the file would exceed " + std::to_string(kMaxPages) + " pages");
    }
}

// What is remembered of a table between storing its rows and writing its definition.
// definitionPage is set at construction; storeRows fills in dataPages and rowCount, and
// writeDefinitions reads them.
struct StoredTable {
    StoredTable(std::string tableName, const std::vector<JetColumnDeclaration>& columns,
                std::uint32_t definition, bool isSystem)
        : name(std::move(tableName)),
          layout(columns),
          definitionPage(definition),
          system(isSystem) {}

    std::string name;
    JetTableLayout layout;
    std::uint32_t definitionPage;
    bool system;
    PageRange dataPages;
    std::uint32_t rowCount = 0;
};

// Appends the table's rows as data pages owned by `table.definitionPage`.
void storeRows(StoredTable& table, const std::vector<std::vector<FieldValue>>& rows,
               std::vector<Page>& file) {
    const std::size_t columnCount = table.layout.columns().size();
    DataPagePacker packer(file, table.definitionPage);
    std::vector<std::uint8_t> encoded;
    // The table's pages are known only as the growth of the file between here and the end of the
    // loop, so nothing else may append pages meanwhile.
    table.dataPages.first = static_cast<std::uint32_t>(file.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto where = [&] { return "table " + table.name + ", row " + std::to_string(i + 1); };
        if (rows[i].size() != columnCount) {
            throw std::runtime_error(where() + ": " + std::to_string(rows[i].size()) +
                                     " values for " + std::to_string(columnCount) + " columns");
        }
        try {
            table.layout.encodeRow(rows[i], encoded);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(where() + ", " + error.what());
        }
        packer.add(encoded);
        checkPageCount(file);
    }
    table.dataPages.count = static_cast<std::uint32_t>(file.size()) - table.dataPages.first;
    table.rowCount = static_cast<std::uint32_t>(rows.size());
}

StoredTable storeUserTable(const WriterTable& source, std::vector<Page>& file) {
    std::vector<JetColumnDeclaration> declarations;
    for (const WriterColumn& column : source.columns) {
        declarations.push_back(jetColumn(column));
    }
    // The next free index becomes the definition's page number, so it must be read before the
    // placeholder is appended.
    StoredTable table(source.name, declarations, static_cast<std::uint32_t>(file.size()), false);
    file.emplace_back();  // the definition, written once the maps are placed
    storeRows(table, source.rows, file);
    return table;
}

StoredTable storeCatalog(const std::vector<StoredTable>& userTables, std::vector<Page>& file) {
    std::vector<std::vector<FieldValue>> rows;
    rows.reserve(userTables.size());
    for (const StoredTable& table : userTables) {
        rows.push_back({FieldValue::number(table.definitionPage), FieldValue::text(table.name),
                        FieldValue::number(kTableObjectType), FieldValue::number(0),
                        FieldValue::null()});
    }
    StoredTable catalog("MSysObjects", catalogColumns(), kCatalogPage, true);
    storeRows(catalog, rows, file);
    return catalog;
}

// Places every table's usage map and writes its definition page.
void writeDefinitions(const std::vector<StoredTable>& tables, std::vector<Page>& file) {
    std::vector<std::vector<std::uint8_t>> mapRows;
    for (const StoredTable& table : tables) {
        // The bitmaps must go in at the very index passed here, since the map row refers to them
        // by page number; appending anything between the two steps would make the row point at the
        // wrong pages.
        OwnedPagesMap map =
            buildOwnedPagesMap(table.dataPages, static_cast<std::uint32_t>(file.size()));
        file.insert(file.end(), map.bitmaps.begin(), map.bitmaps.end());
        mapRows.push_back(std::move(map.row));
    }
    DataPagePacker mapPacker(file, 0);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const StoredTable& table = tables[i];
        // Since C++17 the right side of an assignment is evaluated first, so mapPacker.add may
        // grow the file before the reference into it is taken. The free-space pointer is row 0 of
        // page 1 for every table.
        file[table.definitionPage] =
            buildTableDefinitionPage({.tableName = table.name,
                                      .layout = &table.layout,
                                      .rowCount = table.rowCount,
                                      .ownedPagesMap = mapPacker.add(mapRows[i]),
                                      .freeSpaceMap = pageRow(kFreeSpaceMapPage, 0),
                                      .system = table.system});
    }
    checkPageCount(file);
}

// Pages 0 to 2 have fixed roles, so the order of the first three appends matters. User tables
// start at page 3: if the first one's rows fill two pages, its definition is page 3, its data
// pages are 4 and 5, and the next table's definition is page 6. The catalog is stored after them
// because its rows hold their page numbers, and it joins the vector last, so it doesn't list
// itself.
std::vector<Page> buildFile(const std::vector<WriterTable>& sources) {
    checkTables(sources);
    std::vector<Page> file;
    file.push_back(buildHeaderPage());
    DataPagePacker(file, 0).add(emptyInlineMap());  // page 1: the shared free-space map
    file.emplace_back();                            // page 2: the catalog's definition
    std::vector<StoredTable> tables;
    tables.reserve(sources.size() + 1);
    for (const WriterTable& source : sources) {
        tables.push_back(storeUserTable(source, file));
    }
    tables.push_back(storeCatalog(tables, file));
    writeDefinitions(tables, file);
    return file;
}

void writePages(const std::string& path, const std::vector<Page>& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"),
                                                        std::fclose);
    if (!out) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
    const bool written = std::fwrite(file.data(), kPageSize, file.size(), out.get()) == file.size();
    // Buffered data may fail to reach the disk only at fclose, so its result counts too. release()
    // gives up the handle, so the deleter doesn't close it a second time; after a short write it
    // is still owned and is closed during unwinding.
    if (!written || std::fclose(out.release()) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
}

}  // namespace

// The file is complete in memory before the path is opened, so tables that are rejected leave an
// existing file untouched.
void writeJet4File(const std::string& path, const std::vector<WriterTable>& tables) {
    writePages(path, buildFile(tables));
}

void checkColumnDefinition(const WriterColumn& column) {
    checkName(column.name, "column");
    if (column.type == WriterType::Text && (column.maxChars < 1 || column.maxChars > 255)) {
        throw std::runtime_error("column " + column.name +
                                 ": a text column holds 1 to 255 characters");
    }
}

// Encodes the value into scratch buffers that are thrown away; only an exception from appendValue
// matters.
void checkValueFits(const WriterColumn& column, const FieldValue& value) {
    std::u16string text;
    std::vector<std::uint8_t> bytes;
    appendValue(jetColumn(column), value, text, bytes);
}

}  // namespace orvanta::jet
