#include "FoldedColumn.h"

#include <limits>
#include <new>

#include "data/text/TextFolding.h"

namespace orvanta {

static_assert(FoldedColumn::nullClass == DistinctTexts::nullClass,
              "a null row's folded class is its distinct class");

FoldedColumn::FoldedColumn(const DistinctTexts& distinct)
    : distinct_(&distinct), ends_{0, 0}, classOfDistinct_(distinct.classCount(), nullClass) {
    std::string folded;
    for (std::uint32_t classId = 1; classId < distinct.classCount(); ++classId) {
        folded.clear();
        appendFoldedText(folded, distinct.classText(classId));
        classOfDistinct_[classId] = classOfFolded(folded);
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
