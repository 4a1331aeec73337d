// orvanta-drive itself: a scenario in, one JSON line per dump out, on a directory written
// by our Jet writer into the driver's working directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <fstream>

#include "support/DirectoryFixture.h"
#include "support/LoopingMemo.h"
#include "support/TempDirectory.h"
#include "ui/WindowFixture.h"

namespace orvanta::testing {
namespace {

// What one run left behind: the dumps in the order they were printed and the whole of standard
// error. The exit code stays -1 for a process that crashed, which keeps it apart from the 0 and 2
// the tests expect.
struct DriveRun {
    int exitCode = -1;
    std::vector<QJsonObject> dumps;
    std::string errors;
};

// Each test writes the directory it needs, or none at all, before it calls drive(), because the
// driver finds the database through its working directory. A test may call drive() more than once
// on the same directory.
class DriveScenarioTest : public ::testing::Test {
  protected:
    // Runs the driver in the test's directory with `scenario` on its standard input, or
    // from a file when `asFile` is set.
    DriveRun drive(const std::string& scenario, bool asFile = false) {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(directory.path().string()));
        QStringList arguments;
        if (asFile) {
            arguments << QString::fromStdString(
                directory.writeFile("session.txt", scenario).string());
        }
        process.start(ORVANTA_DRIVE_BINARY, arguments);
        EXPECT_TRUE(process.waitForStarted());
        if (!asFile) {
            process.write(scenario.data(), static_cast<qint64>(scenario.size()));
        }
        // Closing the channel gives the driver the end of its input once the pending bytes are
        // written. Without it a driver that reads to the end would wait for more lines until the
        // time limit below. When the scenario comes from a file, its standard input is simply
        // empty.
        process.closeWriteChannel();
        // The limit is thirty seconds. While waiting, QProcess keeps taking in both output
        // channels, so a long dump cannot fill the pipe and block the driver; the text is then
        // read from its buffers below.
        EXPECT_TRUE(process.waitForFinished(30000));
        DriveRun run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.errors = process.readAllStandardError().toStdString();
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            // The output ends in a line break, so the split leaves an empty last piece that is no
            // dump.
            if (line.isEmpty()) {
                continue;
            }
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            // A line that does not parse has already failed the check above, yet it still adds an
            // empty object, so the number of dumps stays the number of lines.
            run.dumps.push_back(document.object());
        }
        return run;
    }

    // A name that the dump lacks gives an empty object instead of an error, and its fields then
    // read as false, 0 or an empty text. A check that expects one of those values can pass on a
    // misspelt name, so pass another default where it matters, as toInt(-1) does.
    static QJsonObject control(const QJsonObject& dump, const char* name) {
        return dump["controls"].toObject()[name].toObject();
    }
    // Returns the entries as plain strings, so that a failed comparison prints them readably. A
    // control without items gives an empty list.
    static std::vector<std::string> itemsOf(const QJsonObject& dump, const char* name) {
        std::vector<std::string> items;
        for (const QJsonValue item : control(dump, name)["items"].toArray()) {
            items.push_back(item.toString().toStdString());
        }
        return items;
    }
    static std::string textOf(const QJsonValue& value) { return value.toString().toStdString(); }

    testing::TempDirectory directory;
};

using ::testing::ElementsAre;

// The fields each kind of control reports, in the order the dump writes them.
TEST_F(DriveScenarioTest, EveryControlAppearsWithTheFieldsOfItsKind) {
    // The database is in place but the scenario never loads it, so the dump shows the controls as
    // they stand before any data arrives.
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    const DriveRun run = drive("dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    const QJsonObject controls = run.dumps[0]["controls"].toObject();
    const std::map<std::string, QStringList> fields{
        {"List1", {"items", "index", "visible", "enabled"}},
        {"List10", {"items", "index", "visible", "enabled"}},
        {"Combo1", {"items", "index", "text", "visible", "enabled"}},
        {"Combo2", {"items", "index", "text", "visible", "enabled"}},
        {"Text2", {"text", "visible", "enabled"}},
        {"Command1", {"caption", "visible", "enabled"}},
        {"Label9", {"caption", "visible", "enabled"}},
        {"Option1", {"caption", "value", "visible", "enabled"}},
        {"CBOtras", {"caption", "value", "visible", "enabled"}},
        {"Picture1", {"visible", "enabled"}}};
    for (const auto& [name, keys] : fields) {
        QStringList present = controls[QString::fromStdString(name)].toObject().keys();
        QStringList expected = keys;
        // Both lists are sorted because keys() returns names in its own order, not in the order
        // they were written. The comparison is of sets: a missing field fails, and so does an
        // extra one.
        present.sort();
        expected.sort();
        EXPECT_EQ(present, expected) << name;
    }
    // The table above names only examples of each kind. The total catches a control that is added
    // to the dump or lost from it.
    EXPECT_EQ(controls.size(), 50);
    // The design state before the load.
    EXPECT_FALSE(control(run.dumps[0], "List2")["visible"].toBool());
    EXPECT_FALSE(control(run.dumps[0], "Command2")["enabled"].toBool());
    // The default differs from the expected value, so a missing field reads as -1 and fails
    // instead of passing as 0. The same holds for the checks below that pass true.
    EXPECT_EQ(control(run.dumps[0], "CBValdoria")["value"].toInt(-1), 0);
    EXPECT_FALSE(control(run.dumps[0], "OCualquiera")["value"].toBool(true));
    EXPECT_EQ(textOf(control(run.dumps[0], "Command5")["caption"]), "Mostrar Todos");
    EXPECT_EQ(textOf(run.dumps[0]["summary"].toObject()["criterionLine"]), "");
    EXPECT_FALSE(run.dumps[0]["printAborted"].toBool(true));
}

TEST_F(DriveScenarioTest, AWholeSessionDumpsWhatTheWindowShows) {
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    // One session covers several states because each step starts from what the last one left. The
    // first search is too short and leaves only a message; the second one finds agencies. Messages
    // belong to the dump that follows them: a dump hands over those gathered since the one before,
    // which is why the last dump here has none.
    const DriveRun run = drive(
        "# load, a short text, a search, a brand, back to every agency and a selection\n"
        "load\n"
        "dump\n"
        "text Text2 ga\n"
        "click Command1\n"
        "text Text2 garcía\n"
        "click Command1\n"
        "dump\n"
        "select Combo1 4\n"
        "click OMin\n"
        "dump\n"
        "focus Text2\n"
        "select List1 2\n"
        "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);

    const QJsonObject& loaded = run.dumps[0];
    EXPECT_EQ(itemsOf(loaded, "List1"), allSampleNames());
    // The list is filled but nothing is selected, so the agency's own labels further down must be
    // empty too.
    EXPECT_EQ(control(loaded, "List1")["index"].toInt(), -1);
    EXPECT_EQ(textOf(control(loaded, "Label9")["caption"]), "Encontradas 6 agencias.");
    // The row for every brand comes first, then an empty entry, then the brands in order. Counting
    // from 0, the later "select Combo1 4" therefore picks Sol.
    EXPECT_THAT(itemsOf(loaded, "Combo1"),
                ElementsAre("Todas las Marcas", "", "Mar's \"Azul\"", "Nieve", "Sol"));
    EXPECT_EQ(control(loaded, "Combo1")["index"].toInt(), 0);
    EXPECT_EQ(textOf(control(loaded, "Combo1")["text"]), "Todas las Marcas");
    EXPECT_TRUE(control(loaded, "Option1")["value"].toBool());
    EXPECT_TRUE(control(loaded, "OCualquiera")["value"].toBool());
    EXPECT_EQ(control(loaded, "CBValdoria")["value"].toInt(), 1);
    EXPECT_EQ(control(loaded, "CBOtras")["value"].toInt(), 1);
    EXPECT_TRUE(control(loaded, "Command2")["enabled"].toBool());
    EXPECT_FALSE(control(loaded, "Command4")["enabled"].toBool());
    for (const char* hidden : {"Label6", "Label7", "Label13", "Label8", "Combo2"}) {
        EXPECT_FALSE(control(loaded, hidden)["visible"].toBool()) << hidden;
    }
    for (const char* empty : {"NombreAgencia", "CI", "TipoAgencia", "TipoOficina", "Direccion",
                              "Localidad", "Telefono", "Fax", "Web"}) {
        EXPECT_EQ(textOf(control(loaded, empty)["caption"]), "") << empty;
    }
    EXPECT_TRUE(loaded["messages"].toArray().isEmpty());
    EXPECT_EQ(textOf(loaded["summary"].toObject()["criterionLine"]), "Criterio de búsqueda: TODOS");

    const QJsonObject& searched = run.dumps[1];
    const QJsonArray shortText = searched["messages"].toArray();
    // Two searches ran before this dump, but only the text "ga" is answered with a message.
    ASSERT_EQ(shortText.size(), 1);
    EXPECT_EQ(textOf(shortText[0].toObject()["title"]), "Búsqueda");
    EXPECT_EQ(textOf(shortText[0].toObject()["buttons"]), "ok");
    EXPECT_EQ(textOf(shortText[0].toObject()["icon"]), "none");
    // The search ignores case and accents, so "garcía" also finds GARCIA TOURS. Two agencies with
    // the same name stay two entries.
    EXPECT_THAT(itemsOf(searched, "List1"),
                ElementsAre("GARCIA TOURS", "Viajes García", "Viajes García"));
    // The box keeps what was typed, while the criterion line shows the folded form that was
    // searched for.
    EXPECT_EQ(textOf(control(searched, "Text2")["text"]), "garcía");
    EXPECT_EQ(textOf(searched["summary"].toObject()["criterionLine"]),
              "Criterio de búsqueda: GARCIA (por nombre de agencia)");

    const QJsonObject& brand = run.dumps[2];
    EXPECT_THAT(itemsOf(brand, "List1"),
                ElementsAre("GARCIA TOURS", "O'Neill Travel", "Viajes García", "Viajes García"));
    // Choosing a brand replaces the search by name: the text box is emptied, and the type and
    // region filters are disabled because they play no part in it.
    EXPECT_EQ(textOf(control(brand, "Text2")["text"]), "");
    EXPECT_FALSE(control(brand, "OMin")["enabled"].toBool());
    EXPECT_FALSE(control(brand, "OMin")["value"].toBool())
        << "a click on a disabled option does nothing";
    EXPECT_FALSE(control(brand, "CBValdoria")["enabled"].toBool());
    EXPECT_EQ(textOf(brand["summary"].toObject()["criterionLine"]), "Búsqueda por Marca: Sol");
    EXPECT_EQ(textOf(brand["summary"].toObject()["typesLine"]), "Tipos de agencias: Todas");

    // Moving the focus to the text box leaves the brand search: all agencies are back and the
    // filters enabled. That happens before the selection, so index 2 counts in the full list and
    // gives O'Neill Travel, whereas in the brand's list it would have been Viajes García.
    const QJsonObject& selected = run.dumps[3];
    EXPECT_EQ(itemsOf(selected, "List1"), allSampleNames());
    EXPECT_TRUE(control(selected, "OMin")["enabled"].toBool());
    EXPECT_EQ(control(selected, "List1")["index"].toInt(), 2);
    // The second list follows the selection of the first.
    EXPECT_EQ(control(selected, "List10")["index"].toInt(), 2);
    EXPECT_EQ(textOf(control(selected, "NombreAgencia")["caption"]), "O'Neill Travel");
    EXPECT_EQ(textOf(control(selected, "CI")["caption"]), "BCN 3003");
    // This agency has no address, and its label is left empty while the others are filled.
    EXPECT_EQ(textOf(control(selected, "Direccion")["caption"]), "");
    EXPECT_EQ(textOf(control(selected, "Web")["caption"]), "www.oneill.example");
    // The first entry is a heading with the number of brands, so an agency with two brands gives
    // three entries.
    EXPECT_THAT(itemsOf(selected, "Combo2"), ElementsAre(" 2 Marcas", "Nieve", "Sol"));
    EXPECT_TRUE(control(selected, "Combo2")["visible"].toBool());
    EXPECT_TRUE(control(selected, "Command4")["enabled"].toBool());
    EXPECT_TRUE(selected["messages"].toArray().isEmpty());
}

TEST_F(DriveScenarioTest, TheNoMatchMessageKeepsItsBareCarriageReturn) {
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    // The scenario is read from a file with Windows line ends. The driver has to take off the
    // carriage return at the end of each line, or it would become part of the searched text and of
    // the command names. The one inside the message is data and must come through the JSON
    // unchanged.
    const DriveRun run = drive("load\r\ntext Text2 zzz\r\nclick Command1\r\ndump\r\n", true);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    const QJsonArray messages = run.dumps[0]["messages"].toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(textOf(messages[0].toObject()["text"]),
              "No hay coincidencias\rCombruebe el Filtrado por tipos de agencias");
    EXPECT_EQ(textOf(control(run.dumps[0], "Label9")["caption"]), "No se han encontrado agencias.");
}

TEST_F(DriveScenarioTest, PrintersAndAnswersComeFromTheScenario) {
    std::vector<testing::AgencyRow> many;
    many.reserve(60);
    // The numbers run from 100 to 159, all of three digits, so sorting the names as text gives the
    // same order as sorting them by number. Fields not named here keep their defaults.
    for (int i = 0; i < 60; ++i) {
        many.push_back({.DSAGENCIA = "Agencia " + std::to_string(100 + i),
                        .CDSIGLA = "RUDAX",
                        .CDAGENCIA = static_cast<double>(i),
                        .CDSUCUR = 0});
    }
    directory.writeDirectory(many);
    // The printer count is read again after the load: with none, Command2 is disabled, and after
    // "printers 2" and Command5 it can be clicked. The answer set by "answer cancel" serves one
    // question only, so the second click on Command2 is accepted and prints.
    const DriveRun run = drive(
        "printers 0\nload\ndump\nprinters 2\nclick Command5\nanswer cancel\nclick Command2\ndump\n"
        "click Command2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_FALSE(control(run.dumps[0], "Command2")["enabled"].toBool());
    const QJsonArray cancelled = run.dumps[1]["messages"].toArray();
    // A cancelled question is the only message; nothing reports a printed list.
    ASSERT_EQ(cancelled.size(), 1);
    EXPECT_EQ(textOf(cancelled[0].toObject()["title"]), "Imprimir listados");
    EXPECT_EQ(textOf(cancelled[0].toObject()["buttons"]), "okcancel");
    EXPECT_EQ(textOf(cancelled[0].toObject()["icon"]), "question");
    const QJsonArray printed = run.dumps[2]["messages"].toArray();
    // The first message is the question again, the second the report that follows printing.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(textOf(printed[1].toObject()["text"]), "Lista Impresa");
    EXPECT_EQ(textOf(printed[1].toObject()["icon"]), "information");
}

// The printed page in the layout's own twips: the title at the origin, the first entry
// under the second rule, the selected agency's name in its header.
TEST_F(DriveScenarioTest, APrintedDocumentIsDumpedPageByPageInTwips) {
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    // Three dumps surround one printing. The first shows that selecting prints nothing, the second
    // holds the document, and the third is empty because a dump hands each document over once.
    const DriveRun run = drive("load\nselect List1 0\ndump\nclick Command4\ndump\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_TRUE(run.dumps[0]["print"].toArray().isEmpty());
    const QJsonArray documents = run.dumps[1]["print"].toArray();
    ASSERT_EQ(documents.size(), 1);
    const QJsonArray pages = documents[0].toObject()["pages"].toArray();
    ASSERT_EQ(pages.size(), 1);
    const QJsonArray ops = pages[0].toArray();
    // The test stops here if the page is too short, since the checks below reach for fixed
    // positions in the list.
    ASSERT_GE(ops.size(), 8);
    const QJsonObject title = ops[0].toObject();
    EXPECT_EQ(textOf(title["op"]), "text");
    EXPECT_EQ(textOf(title["text"]), "Orvanta");
    EXPECT_EQ(title["x"].toDouble(), 0);
    EXPECT_EQ(title["y"].toDouble(), 0);
    EXPECT_EQ(textOf(title["font"]), "Arial");
    EXPECT_EQ(title["size"].toDouble(), 18);
    EXPECT_TRUE(title["bold"].toBool());
    const QJsonObject subtitle = ops[1].toObject();
    // A centimetre is 567 twips in round numbers, so 4762.8 is 8.4 cm and 170.1 is 0.3 cm. In the
    // same way the rule lies at 0.8 cm and is 19 cm long. The comparisons are exact, so the dump
    // must write decimals that read back as the same number.
    EXPECT_EQ(subtitle["x"].toDouble(), 4762.8);
    EXPECT_EQ(subtitle["y"].toDouble(), 170.1);
    const QJsonObject rule = ops[2].toObject();
    EXPECT_EQ(textOf(rule["op"]), "line");
    EXPECT_EQ(rule["y1"].toDouble(), 453.6);
    EXPECT_EQ(rule["x2"].toDouble(), 10773);
    EXPECT_EQ(rule["width"].toInt(), 10);
    // The name is taken from the window's own list, so the test does not depend on which sample
    // agency sorts first.
    const std::string name = itemsOf(run.dumps[0], "List1").at(0);
    bool entryAtFirstLine = false;
    for (const QJsonValue op : ops) {
        const QJsonObject item = op.toObject();
        if (textOf(item["text"]) == "- " + name) {
            EXPECT_EQ(item["y"].toDouble() > 567, true);
        }
        // The entry is known by its place, 1417.5 twips or 2.5 cm down, and by the name followed
        // by a bracket. An operation without text or y, such as a rule, reads as an empty text at
        // 0 and is passed over. The flag ends up true only if that entry is bold.
        if (item["y"].toDouble() == 1417.5 && textOf(item["text"]).starts_with(name + " (")) {
            entryAtFirstLine = item["bold"].toBool();
        }
    }
    EXPECT_TRUE(entryAtFirstLine);
    EXPECT_TRUE(run.dumps[2]["print"].toArray().isEmpty());
}

TEST_F(DriveScenarioTest, PrintfailMakesTheNthPrintOperationFail) {
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    // The count covers print operations, not documents, so 1 breaks the printing at its very first
    // step.
    const DriveRun run = drive("load\nselect List1 0\nprintfail 1\nclick Command4\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    const QJsonArray messages = run.dumps[0]["messages"].toArray();
    ASSERT_GE(messages.size(), 1);
    EXPECT_EQ(textOf(messages[0].toObject()["title"]), "Error de Impresión");
    // A failed printing must not be reported as a finished one, whatever other messages follow the
    // error.
    for (const QJsonValue message : messages) {
        EXPECT_NE(textOf(message.toObject()["text"]), "Lista Impresa");
    }
    EXPECT_TRUE(run.dumps[0]["printAborted"].toBool());
    // Counting starts at 1, so 0 is refused as an unreadable line with the same exit code as an
    // unknown command.
    EXPECT_EQ(drive("printfail 0\n").exitCode, 2);
}

TEST_F(DriveScenarioTest, AnUnreadableLineStopsTheDriverNamingTheLine) {
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    // Empty lines are skipped but counted: load is 1, dump 2, the blank 3 and the faulty click 4.
    // The dump made before the fault is still delivered, and the one after it is never reached.
    const DriveRun run = drive("load\ndump\n\nclick Label9\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.dumps.size(), 1u);
    EXPECT_THAT(run.errors, ::testing::HasSubstr("line 4"));
    EXPECT_THAT(run.errors, ::testing::HasSubstr("click Label9"));
}

TEST_F(DriveScenarioTest, AMissingDirectoryGivesMessagesAndAUsableWindow) {
    // No database is written here. The driver still ends with 0, because a failed load is
    // something the window reports, and selecting in an empty list does not stop the scenario
    // either.
    const DriveRun run = drive("load\ndump\nselect List1 0\nclick Command5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["messages"].toArray().size(), 5);
    EXPECT_EQ(run.dumps[1]["messages"].toArray().size(), 1);
    // Only the start is compared, since the rest is the system's own message and may differ
    // between machines.
    EXPECT_THAT(textOf(run.dumps[1]["messages"].toArray()[0].toObject()["text"]),
                ::testing::StartsWith(
                    "No puede abrir la Base de Datos Agencias.mdb\r\n\r\nMensaje de sistema:\r\n"));
}

// Damage in a column that nothing in the window shows, prints or searches costs the window
// nothing: the load lists every agency and every brand without a message.
TEST_F(DriveScenarioTest, AMemoThatNeverEndsWhereTheWindowNeverLooksCostsItNothing) {
    // Written straight to the name the driver opens, in place of the fixture's usual
    // writeDirectory.
    writeDirectoryWithMemos(directory.path() / "Agencias.mdb", sampleAgencies(), sampleBrands(),
                            true);
    const DriveRun run = drive("load\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_TRUE(run.dumps[0]["messages"].toArray().isEmpty());
    EXPECT_EQ(itemsOf(run.dumps[0], "List1"), allSampleNames());
    // The first entry is the line for all brands, so more than one shows that brands were read as
    // well.
    EXPECT_GT(itemsOf(run.dumps[0], "Combo1").size(), 1u);
}

}  // namespace
}  // namespace orvanta::testing
