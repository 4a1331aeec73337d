#include "DistinctTexts.h"

#include "ClassTable.h"

namespace orvanta {

static_assert(DistinctTexts::nullClass == ClassTable<std::string_view>::absent,
              "a text the table does not hold yet is asked for as a null would be");

DistinctTexts::DistinctTexts(const ColumnData& column, std::size_t rows)
    : column_(&column), rowCount_(rows), rowClasses_(rows), firstRows_(1, 0) {
    collect([](std::size_t row) { return row; });
}

DistinctTexts::DistinctTexts(const ColumnData& column, std::span<const std::uint32_t> rowNumbers)
    : column_(&column),
      rowCount_(rowNumbers.size()),
      rowClasses_(rowNumbers.size()),
      firstRows_(1, 0) {
    collect([rowNumbers](std::size_t i) { return std::size_t{rowNumbers[i]}; });
}

// The table that finds a class by its text lives only while the column is read: once each
// row has its class, nothing asks for a text's class again.
template <typename RowAt>
void DistinctTexts::collect(RowAt rowAt) {
    ClassTable<std::string_view> classes;
    const auto textOf = [this](std::uint32_t classId) { return classText(classId); };
    // Rows come in runs of one value (an agency's brands share its region): the text of
    // the row before is tried first, without hashing.
    std::string_view previousText;
    std::uint32_t previousClass = nullClass;
    for (std::size_t i = 0; i < rowCount_; ++i) {
        const std::size_t row = rowAt(i);
        if (column_->isNull(row)) {
            continue;
        }
        const std::string_view text = column_->text(row);
        std::uint32_t classId = previousClass != nullClass && text == previousText
                                    ? previousClass
                                    : classes.find(text, textOf);
        if (classId == nullClass) {
            classId = classCount();
            firstRows_.push_back(static_cast<std::uint32_t>(row));
            classes.add(classId, textOf);
        }
        rowClasses_.set(i, classId);
        previousText = text;
        previousClass = classId;
    }
}

}  // namespace orvanta
