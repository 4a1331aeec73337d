// A directory file that is missing, held by another program, not a database or not the
// directory: every use reports it, nothing crashes, and the window stays usable.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

#include "WindowFixture.h"
#include "data/jet/DecoderProgram.h"
#include "data/jet/JetMessages.h"
#include "support/FaultyDecoder.h"
#include "support/OtherProcessLock.h"

namespace orvanta::testing {
namespace {

using namespace std::string_literals;

using ::testing::AllOf;
using ::testing::Each;
using ::testing::EndsWith;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The fixed head of the box text; the system's own message follows it, so the tests match it with
// StartsWith and leave the rest open. One test also uses it negated, to tell a failed opening from
// a later engine error.
const char* const openFailurePrefix =
    "No puede abrir la Base de Datos Agencias.mdb\r\n\r\nMensaje de sistema:\r\n";

// Builds a matcher for one box, so that Each(anOpenFailure()) holds every recorded box to the same
// title, head of text, buttons and icon.
auto anOpenFailure() {
    return AllOf(Field(&RecordedMessage::title, "Orvanta"),
                 Field(&RecordedMessage::text, StartsWith(openFailurePrefix)),
                 Field(&RecordedMessage::buttons, MessageButtons::Ok),
                 Field(&RecordedMessage::icon, MessageIcon::None));
}

// The tests count on messages() returning only the boxes recorded since its previous call: a test
// has to read the boxes of the failure before it calls expectUsableWithTheSample(), which expects
// none.
class DatabaseFailureTest : public WindowTest {
  protected:
    // The window recovers once the file is right again.
    void expectUsableWithTheSample() {
        // Puts a good file where the bad or missing one was. The same window goes on without a
        // second Form_Load, so a failure it remembered would show up here.
        writeDirectory(sampleAgencies(), sampleBrands());
        c.Command5.click();
        EXPECT_EQ(items(c.List1), allSampleNames());
        EXPECT_THAT(messages(), IsEmpty());
        // Index 4 is the first "Viajes García" in name order, after Aventura, GARCIA, O'Neill and
        // Rutas. The visible Combo2 shows that the query run on selection works again too, since
        // it stays hidden when that query fails.
        c.List1.select(4);
        EXPECT_EQ(c.CI.caption(), "RUDAX 1001");
        EXPECT_TRUE(c.Combo2.visible());
    }
    void expectDefaultsWithNothingListed() {
        EXPECT_TRUE(c.Option1.value());
        EXPECT_TRUE(c.OCualquiera.value());
        // One sum checks both boxes: 1 + 1 when both are ticked.
        EXPECT_EQ(c.CBValdoria.value() + c.CBOtras.value(), 2);
        EXPECT_THAT(items(c.List1), IsEmpty());
        EXPECT_THAT(items(c.Combo1), IsEmpty());
        // Every search of the load failed: none found an agency.
        EXPECT_EQ(c.Label9.caption(), "No se han encontrado agencias.");
        EXPECT_FALSE(c.Command2.enabled());
        // A failed search leaves the summary as it was, and no search of this load succeeded, so
        // both lines are still empty.
        EXPECT_EQ(window.summary().criterionLine, "");
        EXPECT_EQ(window.summary().typesLine, "");
    }
};

TEST_F(DatabaseFailureTest, AMissingFileIsReportedByEverySearchOfTheLoadAndByTheBrandList) {
    // No directory has been written at this point, so the load finds no file at all.
    window.Form_Load();
    EXPECT_THAT(messages(), AllOf(SizeIs(5), Each(anOpenFailure())));
    expectDefaultsWithNothingListed();
    expectUsableWithTheSample();
}

class HeldFileTest : public DatabaseFailureTest, public ::testing::WithParamInterface<LockKind> {};

TEST_P(HeldFileTest, IsReportedByEverySearchOfTheLoadLikeAMissingOne) {
    // The file itself is good, which leaves the lock as the only possible cause of the failures.
    writeDirectory(sampleAgencies(), sampleBrands());
    {
        // The lock lives only in this block: it must be gone before the recovery check below
        // rewrites and reads the file.
        OtherProcessLock lock(directory.file("Agencias.mdb"), GetParam());
        // Without the lock the load would succeed, and the mismatches below would point at the
        // window instead of the test's setup.
        ASSERT_TRUE(lock.locked());
        window.Form_Load();
        EXPECT_THAT(
            messages(),
            AllOf(SizeIs(5), Each(anOpenFailure()),
                  Each(Field(&RecordedMessage::text, EndsWith("está en uso por otro programa.")))));
        expectDefaultsWithNothingListed();
    }
    expectUsableWithTheSample();
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfLocking, HeldFileTest,
                         ::testing::Values(LockKind::Flock, LockKind::RecordRead,
                                           LockKind::RecordWrite, LockKind::OpenFileRead,
                                           LockKind::OpenFileWrite),
                         [](const ::testing::TestParamInfo<LockKind>& lockCase) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a case, so "a-b c" has to become "a_b_c".
                             std::string name = nameOf(lockCase.param);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

class NotADatabaseTest : public DatabaseFailureTest,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(NotADatabaseTest, IsReportedByEveryUseAndNothingCrashes) {
    directory.writeFile("Agencias.mdb", GetParam());
    window.Form_Load();
    // Only the number of boxes and their title are fixed; the text may differ from one content to
    // another.
    EXPECT_THAT(messages(), AllOf(SizeIs(5), Each(Field(&RecordedMessage::title, "Orvanta"))));
    expectDefaultsWithNothingListed();
    expectUsableWithTheSample();
}

// The s suffix makes the last literal a std::string of its full length. As a plain C string it
// would end at its leading zero byte and repeat the empty case.
INSTANTIATE_TEST_SUITE_P(Contents, NotADatabaseTest,
                         ::testing::Values(std::string(), std::string("not a database at all"),
                                           "\x00\x01\x00\x00Standard Jet DB\x00\x01garbage"s));

TEST_F(DatabaseFailureTest, ADatabaseWithoutTheDirectoryTablesReportsTheEngineError) {
    // A readable database with a single unrelated table and no rows: it opens, and the failure
    // comes only when a query asks for a table that is not there.
    directory.writeDatabase("Agencias.mdb",
                            {jet::WriterTable{"Otra", {{"NOMBRE", jet::WriterType::Text}}, {}}});
    window.Form_Load();
    const std::vector<RecordedMessage> shown = messages();
    ASSERT_THAT(shown, SizeIs(5));
    for (const RecordedMessage& message : shown) {
        EXPECT_EQ(message.title, "Orvanta");
        EXPECT_FALSE(message.text.empty());
        // The opening succeeded, so the text must not claim that the file could not be opened.
        EXPECT_THAT(message.text, ::testing::Not(StartsWith(openFailurePrefix)));
    }
    expectDefaultsWithNothingListed();
    expectUsableWithTheSample();
}

TEST_F(DatabaseFailureTest, AFileGoneAfterTheLoadStillShowsTheSelectedDetails) {
    loadSample();
    std::filesystem::remove(directory.file("Agencias.mdb"));
    // The name and address come from the columns filled by the load, so they appear without the
    // file. Only the query behind Combo2 needs it, which gives the single box and keeps the combo
    // hidden.
    c.List1.select(4);
    EXPECT_THAT(messages(), AllOf(SizeIs(1), Each(anOpenFailure())));
    EXPECT_EQ(c.NombreAgencia.caption(), "Viajes García");
    EXPECT_EQ(c.Direccion.caption(), "Calle Mayor, 1");
    EXPECT_FALSE(c.Combo2.visible());
    EXPECT_TRUE(c.Command4.enabled());

    // A copy, so that the comparison below still has the old lines if the failed search changes
    // the window's summary.
    const SearchSummary before = window.summary();
    // Choosing another agency type starts a search by itself, which now has no file to read.
    c.OMin.click();
    EXPECT_THAT(messages(), AllOf(SizeIs(1), Each(anOpenFailure())));
    EXPECT_THAT(items(c.List1), IsEmpty());
    // The columns behind the list keep the six rows of the last search that worked; only the
    // visible list is emptied.
    EXPECT_EQ(resultColumn(2).size(), 6u);
    // The count describes the failed search, not the one before it.
    EXPECT_EQ(c.Label9.caption(), "No se han encontrado agencias.");
    EXPECT_EQ(window.summary().criterionLine, before.criterionLine);
    EXPECT_EQ(window.summary().typesLine, before.typesLine);
}

// A search that fails after emptying the list: its own message and no no-match box, a count
// and a print button that say nothing was found, and the rest as the last search left it.
struct FailedSearch {
    // Also the last part of the test's name, so it has to keep to letters, digits and underscores.
    const char* what;
    // What happens to the file meanwhile; none: another program locks it.
    std::function<void(testing::TempDirectory&)> spoil;
    const char* searchText;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FailedSearch& failed, std::ostream* out) {
    *out << failed.what;
}

class FailedSearchTest : public DatabaseFailureTest,
                         public ::testing::WithParamInterface<FailedSearch> {
  protected:
    // What the panel shows, caption and visibility of each of its controls.
    std::vector<std::pair<std::string, bool>> panel() {
        std::vector<std::pair<std::string, bool>> shown;
        for (const ui::Label* label :
             {&c.NombreAgencia, &c.CI, &c.TipoAgencia, &c.TipoOficina, &c.Direccion, &c.Localidad,
              &c.Label6, &c.Telefono, &c.Label7, &c.Fax, &c.Label13, &c.Web, &c.Label8}) {
            shown.emplace_back(label->caption(), label->visible());
        }
        shown.emplace_back(c.Combo2.text(), c.Combo2.visible());
        return shown;
    }
    // Starts at column 2 because column 1 is the visible list, which a failed search does empty.
    // Element 0 of the result is therefore column 2.
    std::vector<std::vector<std::string>> hiddenColumns() {
        std::vector<std::vector<std::string>> columns;
        for (int column = 2; column <= 10; ++column) {
            columns.push_back(resultColumn(column));
        }
        return columns;
    }
};

TEST_P(FailedSearchTest, LeavesNoStaleCountOrPrintButton) {
    loadSample();
    // The window holds the file while an agency is selected: another program can take it
    // only before.
    std::optional<OtherProcessLock> lock;
    // An empty function stands for the locked case. The pattern case passes a function that does
    // nothing, not nullptr, and so takes no lock. The optional is declared outside the condition
    // to keep the lock until the test ends.
    if (!GetParam().spoil) {
        lock.emplace(directory.file("Agencias.mdb"), LockKind::Flock);
    }
    c.List1.select(4);
    // Drops the boxes of the selection, which may itself fail while the file is locked, so that
    // the single box expected later belongs to the search.
    messages();
    // The file is spoilt only after the selection, which could thus still read it and fill the
    // panel completely.
    if (GetParam().spoil) {
        GetParam().spoil(directory);
    }
    const auto columnsBefore = hiddenColumns();
    const auto panelBefore = panel();
    const SearchSummary summaryBefore = window.summary();
    // These three checks give the later ones their meaning: an empty panel would equal an empty
    // panel, and a print button already disabled would prove nothing.
    ASSERT_EQ(panelBefore.front().first, "Viajes García");
    ASSERT_TRUE(c.Command2.enabled());
    ASSERT_TRUE(c.Command4.enabled());

    c.Text2.setText(GetParam().searchText);
    c.Command1.click();

    const std::vector<RecordedMessage> shown = messages();
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].title, "Orvanta");
    // No match and a failure both leave an empty list and the same count caption; only the box
    // tells them apart.
    EXPECT_NE(shown[0], noMatchMessage());
    EXPECT_THAT(items(c.List1), IsEmpty());
    EXPECT_EQ(c.Label9.caption(), "No se han encontrado agencias.");
    EXPECT_FALSE(c.Command2.enabled());
    EXPECT_EQ(hiddenColumns(), columnsBefore);
    EXPECT_EQ(panel(), panelBefore);
    // The panel still shows the agency, so its own print button stays enabled, unlike that of the
    // list.
    EXPECT_TRUE(c.Command4.enabled());
    EXPECT_EQ(window.summary().criterionLine, summaryBefore.criterionLine);
    EXPECT_EQ(window.summary().typesLine, summaryBefore.typesLine);
}

// In the first three cases the file fails a valid search for "Viajes"; in the last the file is
// intact and the unclosed bracket in "[[[" makes the search fail.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSearchTest,
    ::testing::Values(FailedSearch{"Deleted",
                                   [](testing::TempDirectory& dir) {
                                       std::filesystem::remove(dir.file("Agencias.mdb"));
                                   },
                                   "Viajes"},
                      FailedSearch{"LockedByAnotherProgram", nullptr, "Viajes"},
                      FailedSearch{"Damaged",
                                   [](testing::TempDirectory& dir) {
                                       dir.writeFile("Agencias.mdb", "no es una base de datos");
                                   },
                                   "Viajes"},
                      FailedSearch{"PatternError", [](testing::TempDirectory&) {}, "[[["}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.what); });

// A stand-in for the decoding program that ends the first decoders of the agencies' table
// with a signal: a killed one and the fresh one that tries again, or a stopped one.
struct FaultyDecoderPlace {
    // The count passed is 2 for a signal that ends the decoder, because a single loss would be
    // made good by the second try and no search would fail. A stopped decoder is not tried again,
    // so 1 is enough.
    explicit FaultyDecoderPlace(int signalNumber)
        : program(writeFaultyDecoder(place, "table", signalNumber, signalNumber == SIGSTOP ? 1 : 2,
                                     jet::decoderProgram())) {}

    // Must stay declared before program: members are initialised in this order, and the
    // initialiser of program writes into this directory.
    testing::TempDirectory place;
    std::filesystem::path program;
};

JetEngineOptions withDecoder(const std::filesystem::path& program) {
    JetEngineOptions options{std::chrono::minutes(2)};
    options.decoderProgram = program.string();
    // A stopped process neither ends nor answers, so this limit is what ends the wait for it; half
    // a second keeps that case short.
    options.decodeStallLimit = std::chrono::milliseconds(500);
    return options;
}

// The machine, not the file, failed the first search of the load: that search alone says
// so, without calling the file damaged, and the next one lists the directory.
class MachineFaultTest : private FaultyDecoderPlace,
                         public WindowTest,
                         public ::testing::WithParamInterface<int> {
  protected:
    // FaultyDecoderPlace has to remain the first base: bases are constructed in the order listed,
    // and WindowTest is handed the program path that the first one creates.
    MachineFaultTest() : FaultyDecoderPlace(GetParam()), WindowTest(withDecoder(program)) {}
};

TEST_P(MachineFaultTest, FailsOneSearchOfTheLoadAndTheNextListsTheDirectory) {
    writeDirectory(sampleAgencies(), sampleBrands());
    window.Form_Load();
    const std::vector<RecordedMessage> shown = messages();
    // The first search uses up all the faulty decoders, so the remaining uses during the load
    // raise no box.
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_THAT(shown[0].text, HasSubstr(GetParam() == SIGSTOP
                                             ? jet::messages::readingTookTooLong("Agencias.mdb")
                                             : jet::messages::readingInterrupted("Agencias.mdb")));
    // A later search of the same load has filled the list; the click then shows that a new search
    // works as well.
    EXPECT_EQ(items(c.List1), allSampleNames());
    c.Command5.click();
    EXPECT_EQ(items(c.List1), allSampleNames());
    EXPECT_THAT(messages(), IsEmpty());
}

// SIGKILL and SIGTERM both end the decoder and expect the same "interrupted" message; SIGSTOP
// leaves it alive but silent and expects the one about taking too long.
INSTANTIATE_TEST_SUITE_P(Signals, MachineFaultTest, ::testing::Values(SIGKILL, SIGTERM, SIGSTOP),
                         [](const auto& signal) {
                             return signal.param == SIGSTOP   ? "Stopped"
                                    : signal.param == SIGKILL ? "Killed"
                                                              : "Terminated";
                         });

}  // namespace
}  // namespace orvanta::testing
