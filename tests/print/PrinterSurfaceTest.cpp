// The printer surface on a real CUPS server: the PDF queue that scripts/start-cups.sh sets
// up as the default printer, and queues of the test's own that refuse jobs, are stopped
// or disappear in the middle of a document.
#include "print/qt/PrinterSurface.h"

#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "GuiApplication.h"
#include "PaperEdgeAgencies.h"
#include "PdfText.h"
#include "PrintTestDoubles.h"
#include "ReadBackEntries.h"
#include "data/OpenDatabaseSure.h"
#include "data/jet/JetEngine.h"
#include "print/PrintCommands.h"
#include "search/AgencyBrands.h"
#include "search/ResultTable.h"
#include "search/SearchQuery.h"
#include "support/CommandRunner.h"
#include "support/DirectoryFixture.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"
#include "ui/Principal.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

bool inContinuousIntegration() {
    return std::getenv("CI") != nullptr;
}

// With no name given, CUPS looks up the default destination, which the PRINTER variable can
// override. The tests below use that to choose a queue for this process.
bool haveDefaultPrinter() {
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    cupsFreeDests(destination ? 1 : 0, destination);
    return destination != nullptr;
}

int activeJobCount() {
    cups_job_t* jobs = nullptr;
    // No queue name and a zero for "my jobs" ask for the active jobs of all users on all queues,
    // so somebody else's job also holds up the wait below.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

// The printed file exists before it is complete; it is complete once no job is left.
void waitUntilNoJobIsLeft() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // Polls ten times a second for at most 90 seconds. A negative count, which CUPS gives on an
    // error, ends the loop as well and then fails the assertion. That assertion leaves this
    // function but not the test that called it.
    while (activeJobCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(activeJobCount(), 0) << "the print queue did not empty";
}

// Where the PDF queue leaves what it prints for this user.
std::filesystem::path printedFilesDirectory() {
    const passwd* user = getpwuid(getuid());
    return std::filesystem::path(user ? user->pw_dir : "/root") / "PDF";
}

std::vector<std::filesystem::path> printedFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a directory that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(printedFilesDirectory(), error)) {
        files.push_back(entry.path());
    }
    return files;
}

// The text of a printed file's first page; empty when it cannot be read. Tests running
// beside this one print to the same folder: their files may be incomplete still, or gone.
std::string firstPageOf(const std::filesystem::path& file) {
    const testing::CommandResult result =
        testing::runCommand({"pdftotext", "-l", "1", "-enc", "UTF-8", file.string(), "-"});
    return result.exitCode == 0 ? result.out : std::string();
}

// The file that the queue printed after `before` was listed, whose first page holds `text`;
// empty when there is none. Waits for the queue to finish first.
std::filesystem::path printedFileHolding(const std::vector<std::filesystem::path>& before,
                                         const std::string& text) {
    waitUntilNoJobIsLeft();
    for (const auto& file : printedFiles()) {
        if (std::find(before.begin(), before.end(), file) == before.end() &&
            file.extension() == ".pdf" && firstPageOf(file).find(text) != std::string::npos) {
            return file;
        }
    }
    return {};
}

// Each test's temporary files go to a directory of its own, which must stay empty.
class PrinterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureGuiApplication();
        std::filesystem::create_directory(spool);
        // The surface is built with the fixture, before this runs, so the variable can affect just
        // the files it makes later, while printing.
        setenv("TMPDIR", spool.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        // The surface is still alive here, so its temporary files have to be gone without the help
        // of its destructor.
        EXPECT_THAT(std::vector(std::filesystem::directory_iterator(spool), {}), IsEmpty())
            << "a temporary print file was left behind";
    }

    // The order of these members matters: spool is a path inside directory, and destruction runs
    // backwards, so the surface goes before the directory it may have used.
    testing::TempDirectory directory;
    std::filesystem::path spool = directory.file("spool");
    std::unique_ptr<PaintedSurface> surface = makePrinterSurface();
};

class DefaultPrinterTest : public PrinterFixture {
  protected:
    void SetUp() override {
        // Runs before the printer check because TearDown still runs after a skip or a failure
        // here, and it reads the spool directory.
        PrinterFixture::SetUp();
        if (!haveDefaultPrinter()) {
            // A missing printer is an error in continuous integration, where a skip would go
            // unnoticed, and a skip elsewhere.
            if (inContinuousIntegration()) {
                FAIL() << "no default printer: scripts/start-cups.sh sets one up";
            }
            GTEST_SKIP() << "no default CUPS printer (run scripts/start-cups.sh as root)";
        }
    }
};

// Sixteen agencies that vary by number: multiples of three are branches and even numbers have a
// fax. Number 2 is a main office with a fax, number 3 a branch without one, number 6 a branch with
// one. The marker goes into the names so that a test can recognise its own agencies.
std::vector<testing::AgencyRow> listedAgencies(const std::string& marker) {
    std::vector<testing::AgencyRow> agencies;
    for (int number = 1; number <= 16; ++number) {
        testing::AgencyRow row;
        // The leading zero makes the order by name the order by number; without it "10" would come
        // before "2", and the tests count on 01 being first and 16 last.
        row.DSAGENCIA =
            "Viajes Peñíscola " + marker + " " + (number < 10 ? "0" : "") + std::to_string(number);
        row.CDSIGLA = "VP";
        row.CDAGENCIA = number;
        row.CDSUCUR = number % 3 == 0 ? 1 : 0;
        row.TPAGENCIA = "MI";
        row.DSTPAGENCI = "Minorista";
        row.CAL1 = "Plaza de España " + std::to_string(number);
        row.CDPOSTAL = "10001";
        row.DSMUNI = "Cáceres";
        row.TELEFONO = "927 00 00 " + std::to_string(number);
        if (number % 2 == 0) {
            row.FAX = "927 11 11 " + std::to_string(number);
        }
        row.IT_AGENCIA = "NO";
        agencies.push_back(row);
    }
    return agencies;
}

// Every row of the plain search for all agencies, as the window's result columns hold them.
ResultRows searchEverything(DatabaseHandles& database) {
    // A fatal assertion cannot be used in a function that returns a value, so a failed opening is
    // noted and the function goes on.
    EXPECT_TRUE(database.OpenDatabaseSure());
    const PreparedSearch search = prepareSearch(SearchRequest{});
    const auto recordset =
        openRecordsetOn(database.currentDatabase, search.query.text, search.query.parameters);
    const ResultEntryColumns read = readResultColumns(*recordset);
    ResultRows results;
    for (std::size_t row = 0; row < read.rowCount(); ++row) {
        ResultEntries& entries = results.rows.emplace_back();
        // Columns count from 1 and the array from 0, so column 1 goes to index 0. The count must
        // not exceed the ten places of ResultEntries.
        for (int column = 1; column <= resultColumnCount; ++column) {
            entries[static_cast<std::size_t>(column - 1)] = read.entry(column, row);
        }
    }
    recordset->Close();
    return results;
}

// The brands that each row's entry prints, in order.
std::vector<std::vector<std::string>> brandsByRow(DatabaseHandles& database,
                                                  const ResultRows& results) {
    std::vector<std::vector<std::string>> brands(results.rowCount());
    for (std::size_t row = 0; row < results.rowCount(); ++row) {
        const auto key = splitAgencyCode(results.entry(2, row));
        const auto parameters = key ? agencyBrandsParameters(*key) : std::nullopt;
        if (!parameters) {
            continue;
        }
        const auto recordset =
            openRecordsetOn(database.currentDatabase, agencyBrandsQuery, *parameters);
        for (recordset->MoveFirst(); !recordset->Eof(); recordset->MoveNext()) {
            const std::string brand = recordset->Fields("DSMARCA").Value.toText();
            if (!brand.empty()) {
                brands[row].push_back(brand);
            }
        }
        recordset->Close();
    }
    return brands;
}

// A directory printed on the default printer and read back from the PDF it made: pages,
// headers with their numbers, and entries with their accents and brands.
TEST_F(DefaultPrinterTest, PrintsAListOfADirectoryThatReadsBackFromThePrintedPdf) {
    const std::string marker = "E" + std::to_string(getpid());
    directory.writeDirectory(
        listedAgencies(marker),
        {{"Ñandú Tours", "VP", 1}, {"Halcón Viajes", "VP", 1}, {"Ñandú Tours", "VP", 16}});
    testing::WorkingDirectoryGuard inDirectory(directory.path());
    JetEngine engine;
    ScriptedBoxes boxes;
    DatabaseHandles database(engine, boxes);
    ResultRows results = searchEverything(database);
    ASSERT_EQ(results.rows.size(), 16u);
    SearchSummary summary{"Criterio de búsqueda: " + marker, "Tipos de agencias: Todas"};
    bool printAborted = false;
    PrintContext context{*surface, boxes, results, summary, database, printAborted};

    const auto before = printedFiles();
    printList(context);
    ASSERT_THAT(boxes.messages(),
                ElementsAre(ShownBox{"Imprimir Listados", "Lista Impresa", MessageButtons::Ok,
                                     MessageIcon::Information}));
    const auto printed = printedFileHolding(before, "Criterio de búsqueda: " + marker);
    ASSERT_FALSE(printed.empty()) << "the printed list was not found in "
                                  << printedFilesDirectory();
    const std::vector<std::string> pages = pdfPages(printed);
    std::filesystem::remove(printed);
    ASSERT_EQ(pages.size(), 2u) << "the printed list was not found in " << printedFilesDirectory();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_THAT(pages[page], HasSubstr("Orvanta"));
        EXPECT_THAT(pages[page], HasSubstr("Dirección General de Turismo - Comunidad de Valdoria"));
        EXPECT_THAT(pages[page], HasSubstr("Relación de Agencias según:"));
        EXPECT_THAT(pages[page], HasSubstr("- Criterio de búsqueda: " + marker));
        EXPECT_THAT(pages[page], HasSubstr("- Tipos de agencias: Todas"));
        EXPECT_THAT(pages[page], HasSubstr("Página: " + std::to_string(page + 1)));
    }
    EXPECT_THAT(pages[0], HasSubstr("Viajes Peñíscola " + marker + " 01 (VP 1) Minorista"));
    EXPECT_THAT(pages[0], HasSubstr("Plaza de España 1 / 10001 Cáceres (Oficina principal)"));
    EXPECT_THAT(pages[0], HasSubstr("Plaza de España 3 / 10001 Cáceres (Sucursal)"));
    EXPECT_THAT(pages[0], HasSubstr("Teléfono/s: 927 00 00 2 / Fax: 927 11 11 2"));
    EXPECT_THAT(pages[0], HasSubstr("Marcas: Halcón Viajes"));
    EXPECT_THAT(pages[0], HasSubstr("Ñandú Tours"));
    EXPECT_THAT(pages[1], HasSubstr("Viajes Peñíscola " + marker + " 16 (VP 16) Minorista"));
}

// An agency of 40 brands at the foot of a page and one of a 200-character name, from a
// directory through the queue: nothing of either is lost off the paper.
TEST_F(DefaultPrinterTest, PrintsEveryLineOfEntriesThatMeetThePapersEdges) {
    const std::string marker = "L" + std::to_string(getpid());
    const auto agencies = paperEdgeAgencies(marker);
    directory.writeDirectory(agencyRowsOf(agencies), brandRowsOf(agencies));
    testing::WorkingDirectoryGuard inDirectory(directory.path());
    JetEngine engine;
    ScriptedBoxes boxes;
    DatabaseHandles database(engine, boxes);
    ResultRows results = searchEverything(database);
    ASSERT_EQ(results.rows.size(), agencies.size());
    SearchSummary summary{"Criterio de búsqueda: " + marker, "Tipos de agencias: Todas"};
    bool printAborted = false;
    PrintContext context{*surface, boxes, results, summary, database, printAborted};

    const auto before = printedFiles();
    printList(context);
    ASSERT_EQ(boxes.messages().size(), 1u);
    const auto printed = printedFileHolding(before, "Criterio de búsqueda: " + marker);
    ASSERT_FALSE(printed.empty()) << "the printed list was not found in "
                                  << printedFilesDirectory();
    expectEveryLineOnThePaper(printed, agencies);
    std::filesystem::remove(printed);
}

// The shared directory of about 3,000 agencies, whose longest entries run past the foot of
// a page and whose longest names past its right edge, printed whole through the queue.
TEST_F(DefaultPrinterTest, PrintsEveryLineOfTheWholeSharedDirectory) {
    const auto mdb = testing::sharedFixture("realistic-3k.mdb");
    if (!mdb) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    std::filesystem::copy_file(*mdb, directory.file("Agencias.mdb"));
    testing::WorkingDirectoryGuard inDirectory(directory.path());
    JetEngine engine;
    ScriptedBoxes boxes;
    DatabaseHandles database(engine, boxes);
    ResultRows results = searchEverything(database);
    const std::vector<ExpectedEntry> entries =
        expectedEntries(results, brandsByRow(database, results));
    const std::string marker = "T" + std::to_string(getpid());
    SearchSummary summary{"Criterio de búsqueda: " + marker, "Tipos de agencias: Todas"};
    bool printAborted = false;
    PrintContext context{*surface, boxes, results, summary, database, printAborted};

    const auto before = printedFiles();
    printList(context);
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[1].text, "Lista Impresa");
    const auto printed = printedFileHolding(before, "Criterio de búsqueda: " + marker);
    ASSERT_FALSE(printed.empty()) << "the printed list was not found in "
                                  << printedFilesDirectory();
    expectEntriesReadBack(printed, entries);
    std::filesystem::remove(printed);
}

TEST_F(DefaultPrinterTest, CountsTheInstalledPrinters) {
    EXPECT_GE(surface->printerCount(), 1);
}

// A server that does not answer: no printer, and a document fails at its first output.
TEST_F(PrinterFixture, WithoutACupsServerThereIsNoPrinterAndNoDocument) {
    // CUPS takes a name that starts with a slash as a local socket, and no such socket exists. The
    // setting outlives the surface, so it is undone at the end for the tests that follow.
    cupsSetServer("/nonexistent/orvanta-cups.sock");
    EXPECT_EQ(surface->printerCount(), 0);
    EXPECT_THROW(surface->printLine("Orvanta"), PrintError);
    // The failed line began no document, so ending it has nothing to hand over and must not raise
    // a second error.
    EXPECT_NO_THROW(surface->endDocument());
    cupsSetServer(nullptr);
}

// The main window over the printer surface: with no server the print buttons stay off
// whatever is found or selected, and with the default printer they come on.
TEST_F(PrinterFixture, ThePrintButtonsFollowWhetherCupsReportsAPrinter) {
    directory.writeDirectory(listedAgencies("B"));
    testing::WorkingDirectoryGuard inDirectory(directory.path());
    JetEngine engine;
    ScriptedBoxes boxes;

    cupsSetServer("/nonexistent/orvanta-cups.sock");
    {
        ui::Principal window(engine, boxes, *surface);
        window.Form_Load();
        window.controls().List1.select(0);
        // Shows that an agency really is selected; otherwise the buttons could be off for lack of
        // a selection.
        EXPECT_EQ(window.controls().NombreAgencia.caption(), "Viajes Peñíscola B 01");
        EXPECT_FALSE(window.controls().Command2.enabled());
        EXPECT_FALSE(window.controls().Command4.enabled());
    }
    cupsSetServer(nullptr);

    // Without a default printer the test ends with the first half checked.
    if (haveDefaultPrinter()) {
        ui::Principal window(engine, boxes, *surface);
        window.Form_Load();
        window.controls().List1.select(0);
        EXPECT_TRUE(window.controls().Command2.enabled());
        EXPECT_TRUE(window.controls().Command4.enabled());
    }
}

TEST_F(PrinterFixture, ADefaultPrinterThatDoesNotExistFailsTheFirstOutput) {
    setenv("PRINTER", "orvanta-no-such-queue", 1);
    EXPECT_THROW(surface->drawLine(0, 0, 100, 0), PrintError);
    unsetenv("PRINTER");
}

// A queue of the test's own, made the default of this process only.
class OwnQueueTest : public PrinterFixture {
  protected:
    void SetUp() override {
        PrinterFixture::SetUp();
        // Needs a default printer too, as a sign that a server is running. After this skip
        // TearDown still runs and tries to remove a queue that was never added, which is why it
        // ignores the result.
        if (geteuid() != 0 || !haveDefaultPrinter()) {
            GTEST_SKIP() << "adding a CUPS queue needs root and a running server";
        }
        // The place of -E matters: after -p it enables the queue and lets it accept jobs, while
        // before it the option would ask for encryption.
        ASSERT_TRUE(run({"lpadmin", "-p", queue, "-v", "cups-pdf:/", "-E", "-m",
                         "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}));
        setenv("PRINTER", queue.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("PRINTER");
        testing::runCommand({"lpadmin", "-x", queue});  // gone already if the test removed it
        PrinterFixture::TearDown();
    }

    // Reports a failed command with its error output, and returns the outcome so that the caller
    // can stop the test with ASSERT_TRUE.
    static bool run(const std::vector<std::string>& argv) {
        const testing::CommandResult result = testing::runCommand(argv);
        EXPECT_EQ(result.exitCode, 0) << argv[0] << ": " << result.err;
        return result.exitCode == 0;
    }

    // The process number keeps two runs on one machine from sharing a queue or removing each
    // other's.
    const std::string queue = "orvanta-test-" + std::to_string(getpid());
};

TEST_F(OwnQueueTest, AQueueThatRefusesJobsFailsTheFirstOutput) {
    ASSERT_TRUE(run({"cupsreject", queue}));
    EXPECT_THROW(surface->printLine("Orvanta"), PrintError);
}

TEST_F(OwnQueueTest, AStoppedQueueFailsTheFirstOutput) {
    ASSERT_TRUE(run({"cupsdisable", queue}));
    EXPECT_THROW(surface->printLine("Orvanta"), PrintError);
}

// The line is accepted while the queue exists, so its loss shows up at the end. The page number is
// 1 even though the end threw.
TEST_F(OwnQueueTest, AQueueGoneBeforeTheEndFailsTheEndOfTheDocument) {
    surface->printLine("Orvanta");
    ASSERT_TRUE(run({"lpadmin", "-x", queue}));
    EXPECT_THROW(surface->endDocument(), PrintError);
    EXPECT_EQ(surface->pageNumber(), 1);
}

// What the user sees when the printer refuses: each failure where it happens, the list
// stopped after its first entry, and no "Lista Impresa".
TEST_F(OwnQueueTest, AListPrintOnARefusingPrinterReportsOnlyItsFailures) {
    ASSERT_TRUE(run({"cupsreject", queue}));
    BrandsEngine engine;
    ScriptedBoxes boxes;
    DatabaseHandles database(engine, boxes);
    ResultRows results;
    // The second row is there to show the stop: if it were tried as well, its failure would add to
    // the two messages expected below.
    results.rows = {agencyRow("A", "X 1", "C/ Uno", "L", "", "", "T", "0"),
                    agencyRow("B", "X 2", "C/ Dos", "L", "", "", "T", "0")};
    SearchSummary summary;
    bool printAborted = false;
    PrintContext context{*surface, boxes, results, summary, database, printAborted};
    printList(context);
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[0].text,
              "¡Se produjo un error al imprimir!. Compruebe la impresora.");
    EXPECT_EQ(boxes.messages()[1].text, "Imposible Imprimir. Compruebe la impresora.");
    EXPECT_TRUE(printAborted);
}

}  // namespace
}  // namespace orvanta::testing
