// A small directory whose list print meets both edges of the paper: short agencies that
// bring one of 40 brands to the foot of the first page, then one whose name, address and
// a brand are each about 200 characters long. And the check that its printed PDF, read
// back, holds every line of it on the paper.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "PrintTestDoubles.h"
#include "support/DirectoryFixture.h"

namespace orvanta::testing {

struct EdgeAgency {
    std::string name;
    std::string prefix;
    int number = 0;
    std::string type;
    std::string address;
    std::string postalCode;
    std::string town;
    std::string telephone;
    std::vector<std::string> brands;
};

// Every name holds `marker`, so that a printed file can be told from others.
std::vector<EdgeAgency> paperEdgeAgencies(const std::string& marker);

// The agencies as the result columns and the brands table hold them.
void addToResults(const std::vector<EdgeAgency>& agencies, ResultRows& results,
                  BrandsEngine& engine);
// The agencies as rows of a directory database.
std::vector<AgencyRow> agencyRowsOf(const std::vector<EdgeAgency>& agencies);
std::vector<BrandRow> brandRowsOf(const std::vector<EdgeAgency>& agencies);

// The PDF, read back, holds each agency's whole first line (name, code and type) and every
// brand once, and every word lies on the paper.
void expectEveryLineOnThePaper(const std::filesystem::path& pdf,
                               const std::vector<EdgeAgency>& agencies);

}  // namespace orvanta::testing
