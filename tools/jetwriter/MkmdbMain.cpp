// orvanta-mkmdb OUT.mdb FILE.csv [FILE.csv ...]: one table per CSV file, named after it.
#include <cstdio>
#include <exception>
#include <vector>

#include "CsvTableImport.h"
#include "JetWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: orvanta-mkmdb OUT.mdb FILE.csv [FILE.csv ...]\n"
                     "  header line: NAME:text, NAME:text(50), NAME:long, NAME:double, "
                     "NAME:date\n");
        return 1;
    }
    try {
        std::vector<orvanta::jet::WriterTable> tables;
        // argv[1] is the output, so the sources start at 2. Every CSV file is read before
        // writeJet4File runs: a fault in the last one still leaves the output path untouched.
        for (int i = 2; i < argc; ++i) {
            tables.push_back(orvanta::jet::readCsvTable(argv[i]));
        }
        orvanta::jet::writeJet4File(argv[1], tables);
    } catch (const std::exception& error) {
        // Usage mistakes and failures both exit with status 1.
        std::fprintf(stderr, "orvanta-mkmdb: %s\n", error.what());
        return 1;
    }
    return 0;
}
