#include "FoldedColumn.h"

#include <limits>
#include <new>

#include "data/text/TextFolding.h"

namespace orvanta {
namespace {

// The distinct texts of a column as they are, each with the class of its folded form, kept
// while the column is folded: a text met again costs one lookup.
class SeenTexts {
  public:
    explicit SeenTexts(const ColumnData& column) : column_(column) {}

    // The folded class of `text`, or FoldedColumn::nullClass if it is not seen yet.
    std::uint32_t foldedClass(std::string_view text) const {
        const std::uint32_t seen = table_.find(text, seenText());
        return seen == ClassTable<std::string_view>::absent ? FoldedColumn::nullClass
                                                            : foldedClasses_[seen - 1];
    }
    void add(std::uint32_t row, std::uint32_t foldedClass) {
        firstRows_.push_back(row);
        foldedClasses_.push_back(foldedClass);
        table_.add(static_cast<std::uint32_t>(firstRows_.size()), seenText());
    }

  private:
    struct TextOfSeen {
        const SeenTexts* seen;
        std::string_view operator()(std::uint32_t classId) const {
            return seen->column_.text(seen->firstRows_[classId - 1]);
        }
    };
    TextOfSeen seenText() const { return {this}; }

    const ColumnData& column_;
    ClassTable<std::string_view> table_;
    std::vector<std::uint32_t> firstRows_;      // by seen class - 1
    std::vector<std::uint32_t> foldedClasses_;  // by seen class - 1
};

}  // namespace

static_assert(FoldedColumn::nullClass == 0, "every row starts as a null and keeps it if it is one");

FoldedColumn::FoldedColumn(const ColumnData& column, std::size_t rows)
    : ends_{0, 0}, rowClasses_(rows) {
    SeenTexts seen(column);
    std::string folded;
    // Rows come in runs of one value (an agency's brands share its region): the text of
    // the row before is tried first, without hashing.
    std::string_view previousText;
    std::uint32_t previousClass = nullClass;
    for (std::size_t row = 0; row < rows; ++row) {
        if (column.isNull(row)) {
            continue;
        }
        const std::string_view text = column.text(row);
        std::uint32_t classId = previousClass != nullClass && text == previousText
                                    ? previousClass
                                    : seen.foldedClass(text);
        if (classId == nullClass) {
            folded.clear();
            appendFoldedText(folded, text);
            classId = classOfFolded(folded);
            seen.add(static_cast<std::uint32_t>(row), classId);
        }
        rowClasses_.set(row, classId);
        previousText = text;
        previousClass = classId;
    }
}

std::uint32_t FoldedColumn::find(std::string_view folded) const {
    return classes_.find(folded, [this](std::uint32_t classId) { return classText(classId); });
}

// A column's texts fit four-byte offsets, but a few characters fold into longer ones: a
// folded form past that is more than the query can be given room for.
std::uint32_t FoldedColumn::classOfFolded(std::string_view folded) {
    const std::uint32_t known = find(folded);
    if (known != nullClass) {
        return known;
    }
    arena_.append(folded);
    if (arena_.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
    }
    ends_.push_back(static_cast<std::uint32_t>(arena_.size()));
    const std::uint32_t added = classCount() - 1;
    classes_.add(added, [this](std::uint32_t classId) { return classText(classId); });
    return added;
}

}  // namespace orvanta
