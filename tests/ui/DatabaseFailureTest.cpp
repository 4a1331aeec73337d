// A directory file that is missing, held by another program, not a database or not the
// directory: every use reports it, nothing crashes, and the window stays usable.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "WindowFixture.h"

namespace orvanta::testing {
namespace {

using namespace std::string_literals;

using ::testing::AllOf;
using ::testing::Each;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

const char* const openFailurePrefix =
    "No puede abrir la Base de Datos Agencias.mdb\r\n\r\nMensaje de sistema:\r\n";

auto anOpenFailure() {
    return AllOf(Field(&RecordedMessage::title, "Orvanta"),
                 Field(&RecordedMessage::text, StartsWith(openFailurePrefix)),
                 Field(&RecordedMessage::buttons, MessageButtons::Ok),
                 Field(&RecordedMessage::icon, MessageIcon::None));
}

// Another program's exclusive hold on a file, as flock() gives it.
class ForeignLock {
  public:
    explicit ForeignLock(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~ForeignLock() { ::close(fd_); }

  private:
    int fd_;
};

class DatabaseFailureTest : public WindowTest {
  protected:
    // The window recovers once the file is right again.
    void expectUsableWithTheSample() {
        writeDirectory(sampleAgencies(), sampleBrands());
        c.Command5.click();
        EXPECT_EQ(items(c.List1), allSampleNames());
        EXPECT_THAT(messages(), IsEmpty());
        c.List1.select(4);
        EXPECT_EQ(c.CI.caption(), "RUDAX 1001");
        EXPECT_TRUE(c.Combo2.visible());
    }
    void expectDefaultsWithNothingListed() {
        EXPECT_TRUE(c.Option1.value());
        EXPECT_TRUE(c.OCualquiera.value());
        EXPECT_EQ(c.CBValdoria.value() + c.CBOtras.value(), 2);
        EXPECT_THAT(items(c.List1), IsEmpty());
        EXPECT_THAT(items(c.Combo1), IsEmpty());
        EXPECT_EQ(c.Label9.caption(), "");
        EXPECT_EQ(window.summary().criterionLine, "");
        EXPECT_EQ(window.summary().typesLine, "");
    }
};

TEST_F(DatabaseFailureTest, AMissingFileIsReportedByEverySearchOfTheLoadAndByTheBrandList) {
    window.Form_Load();
    EXPECT_THAT(messages(), AllOf(SizeIs(5), Each(anOpenFailure())));
    expectDefaultsWithNothingListed();
    expectUsableWithTheSample();
}

TEST_F(DatabaseFailureTest, AFileHeldByAnotherProgramIsReportedLikeAMissingOne) {
    writeDirectory(sampleAgencies(), sampleBrands());
    {
        ForeignLock lock(directory.file("Agencias.mdb"));
        window.Form_Load();
        EXPECT_THAT(messages(), AllOf(SizeIs(5), Each(anOpenFailure())));
        expectDefaultsWithNothingListed();
    }
    expectUsableWithTheSample();
}

class NotADatabaseTest : public DatabaseFailureTest,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(NotADatabaseTest, IsReportedByEveryUseAndNothingCrashes) {
    directory.writeFile("Agencias.mdb", GetParam());
    window.Form_Load();
    EXPECT_THAT(messages(), AllOf(SizeIs(5), Each(Field(&RecordedMessage::title, "Orvanta"))));
    expectDefaultsWithNothingListed();
    expectUsableWithTheSample();
}

INSTANTIATE_TEST_SUITE_P(Contents, NotADatabaseTest,
                         ::testing::Values(std::string(), std::string("not a database at all"),
                                           "\x00\x01\x00\x00Standard Jet DB\x00\x01garbage"s));

TEST_F(DatabaseFailureTest, ADatabaseWithoutTheDirectoryTablesReportsTheEngineError) {
    directory.writeDatabase("Agencias.mdb",
                            {jet::WriterTable{"Otra", {{"NOMBRE", jet::WriterType::Text}}, {}}});
    window.Form_Load();
    const std::vector<RecordedMessage> shown = messages();
    ASSERT_THAT(shown, SizeIs(5));
    for (const RecordedMessage& message : shown) {
        EXPECT_EQ(message.title, "Orvanta");
        EXPECT_FALSE(message.text.empty());
        EXPECT_THAT(message.text, ::testing::Not(StartsWith(openFailurePrefix)));
    }
    expectDefaultsWithNothingListed();
    expectUsableWithTheSample();
}

TEST_F(DatabaseFailureTest, AFileGoneAfterTheLoadStillShowsTheSelectedDetails) {
    loadSample();
    std::filesystem::remove(directory.file("Agencias.mdb"));
    c.List1.select(4);
    EXPECT_THAT(messages(), AllOf(SizeIs(1), Each(anOpenFailure())));
    EXPECT_EQ(c.NombreAgencia.caption(), "Viajes García");
    EXPECT_EQ(c.Direccion.caption(), "Calle Mayor, 1");
    EXPECT_FALSE(c.Combo2.visible());
    EXPECT_TRUE(c.Command4.enabled());

    const SearchSummary before = window.summary();
    c.OMin.click();
    EXPECT_THAT(messages(), AllOf(SizeIs(1), Each(anOpenFailure())));
    EXPECT_THAT(items(c.List1), IsEmpty());
    EXPECT_EQ(resultColumn(2).size(), 6u);
    EXPECT_EQ(c.Label9.caption(), "Encontradas 6 agencias.");
    EXPECT_EQ(window.summary().criterionLine, before.criterionLine);
    EXPECT_EQ(window.summary().typesLine, before.typesLine);
}

}  // namespace
}  // namespace orvanta::testing
