// The ten row-aligned result columns of a search: how a selected row becomes one entry
// per column, and the texts that report the count.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "DatabaseEngine.h"

namespace orvanta {

inline constexpr int resultColumnCount = 10;

// The entries of one row, column 1 (agency name) first.
using ResultRow = std::array<std::string, resultColumnCount>;

// The current row of a search recordset by the entry rules: a null or empty value gives
// "", and the two composite columns (agency code, postal code and town) need both halves.
ResultRow resultRowOf(const Recordset& recordset);

// Every row from the first to the end. Reading them all before touching the window keeps
// the columns aligned even when the engine fails half way.
std::vector<ResultRow> readResultRows(Recordset& recordset);

// "Encontrada 1 agencia." or "Encontradas N agencias.".
std::string countCaption(std::size_t rows);

inline constexpr const char* noMatchCaption = "No se han encontrado agencias.";
inline constexpr const char* noMatchTitle = "Búsqueda";
// The two lines are parted by a bare carriage return.
inline constexpr const char* noMatchText =
    "No hay coincidencias\rCombruebe el Filtrado por tipos de agencias";

}  // namespace orvanta
