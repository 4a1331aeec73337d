// The ten row-aligned result columns of a search: how a selected row becomes one entry
// per column, and the texts that report the count.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "ResultColumns.h"
#include "data/CacheContract.h"
#include "data/DatabaseEngine.h"
#include "data/TextsView.h"

namespace orvanta {

inline constexpr int resultColumnCount = 10;

// Every row's entries by the entry rules, column by column (column 1, the agency names,
// first): a null or empty value gives "", and the two composite columns (agency code,
// postal code and town) need both halves.
class ResultEntryColumns final : public ResultColumns {
  public:
    std::array<TextsView, resultColumnCount> columns;

    std::size_t rowCount() const override { return columns.front().size(); }
    std::string entry(int column, std::size_t row) const override;
};

// Every row from the first to the end. Reading them all before touching the window keeps
// the columns aligned even when the engine fails half way.
ResultEntryColumns readResultColumns(Recordset& recordset);

// Reads the rows of searches, and keeps the columns of the last windowSearchesKept it
// read: for a recordset over the very rows of one of those (the window repeats a search
// whenever a filter is set to what the search already implies, and the load goes back to
// its first search) it gives them again without reading a row. Caching::Off reads every
// time.
class ResultReader {
  public:
    explicit ResultReader(Caching caching = Caching::On) : caching_(caching) {}

    std::shared_ptr<const ResultEntryColumns> read(Recordset& recordset);

  private:
    struct Kept {
        RowsIdentity rows;
        std::shared_ptr<const ResultEntryColumns> columns;
    };
    Caching caching_;
    std::array<Kept, windowSearchesKept> kept_;  // the latest first
};

// "Encontrada 1 agencia." or "Encontradas N agencias.".
std::string countCaption(std::size_t rows);

inline constexpr const char* noMatchCaption = "No se han encontrado agencias.";
inline constexpr const char* noMatchTitle = "Búsqueda";
// The two lines are parted by a bare carriage return.
inline constexpr const char* noMatchText =
    "No hay coincidencias\rCombruebe el Filtrado por tipos de agencias";

}  // namespace orvanta
