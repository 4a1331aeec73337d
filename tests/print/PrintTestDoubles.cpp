/*
 * Plays a brands database from values a test sets on BrandsEngine. The databases it opens keep a
 * reference to the engine, so they share its brands, failure switches and query log, and the
 * engine must outlive them. A query is logged, checked, looked up by agency key and answered with
 * a recordset holding its own copy of the brands.
 */
#include "PrintTestDoubles.h"

#include <gtest/gtest.h>

#include "data/EngineError.h"
#include "search/AgencyBrands.h"

namespace orvanta::testing {

namespace {

class BrandRows : public Recordset {
  public:
    explicit BrandRows(std::vector<FieldValue> values) : values_(std::move(values)) {}

    std::int32_t RecordCount() const override { return static_cast<std::int32_t>(values_.size()); }
    void MoveFirst() override { position_ = 0; }
    bool Eof() const override { return position_ >= values_.size(); }
    // Reading another column, an empty set or a position past the last row raises EngineError.
    Field Fields(std::string_view name) const override {
        if (name != "DSMARCA" || Eof()) {
            throw EngineError("No hay tal campo.");
        }
        return Field{values_[position_]};
    }
    void MoveNext() override { ++position_; }
    void Close() override {}

  private:
    std::vector<FieldValue> values_;
    std::size_t position_ = 0;
};

class BrandsDatabase : public Database {
  public:
    explicit BrandsDatabase(BrandsEngine& engine) : engine_(engine) {}

    std::unique_ptr<Recordset> OpenRecordset(std::string_view queryText,
                                             const std::vector<FieldValue>& parameters) override {
        EXPECT_EQ(queryText, agencyBrandsQuery);
        // Logged before the checks, so a refused query is recorded as well.
        engine_.queries.push_back(parameters);
        // The size test comes first: it keeps the indexing after it within bounds.
        if (engine_.queryFails || parameters.size() != 2 || !parameters[0].isText() ||
            !parameters[1].isNumber()) {
            throw EngineError("Consulta rechazada.");
        }
        const auto found =
            engine_.brands.find({parameters[0].textValue(), parameters[1].numberValue()});
        // An agency without brands gives an empty recordset, not an error.
        return std::make_unique<BrandRows>(found == engine_.brands.end() ? std::vector<FieldValue>{}
                                                                         : found->second);
    }
    void Close() override {}

  private:
    BrandsEngine& engine_;
};

}  // namespace

ResultEntries agencyRow(std::string name, std::string code, std::string address,
                        std::string locality, std::string telephone, std::string fax,
                        std::string type, std::string branch) {
    return {std::move(name),
            std::move(code),
            std::move(address),
            std::move(locality),
            std::move(telephone),
            std::move(fax),
            std::move(type),
            std::move(branch),
            "",
            ""};
}

std::shared_ptr<Database> BrandsEngine::OpenDatabase(const std::string& fileName, bool exclusive,
                                                     bool readOnly) {
    EXPECT_EQ(fileName, "Agencias.mdb");
    EXPECT_TRUE(exclusive);
    EXPECT_TRUE(readOnly);
    // Counted before the failure switch, so failed attempts to open count too.
    ++opens;
    if (openFails) {
        throw EngineError("No se encuentra el archivo.");
    }
    return std::make_shared<BrandsDatabase>(*this);
}

}  // namespace orvanta::testing
