// Memory running out in the middle of a query or of reading its rows: whichever
// allocation fails, the engine reports it as an engine error naming the file, the window
// shows it in a box and goes on, and nothing aborts. Each case fails the 1st, 2nd, 3rd ...
// allocation of one call in turn, until the call needs no more than were counted.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "WindowFixture.h"
#include "data/EngineError.h"
#include "data/jet/JetMessages.h"

namespace orvanta::testing {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string shortageText = jet::messages::noSystemResources("Agencias.mdb");

struct Outcome {
    std::size_t failedAllocations = 0;
    std::vector<std::string> errors;   // the descriptions of the calls that failed
    std::vector<std::string> escaped;  // what else came out of the calls
};

// Runs `call` with its n-th allocation failing, for n = 1, 2, ... until it runs whole;
// `prepare` readies attempt n before the failure is armed.
Outcome failEachAllocationOf(const std::function<void()>& call,
                             const std::function<void(std::size_t attempt)>& prepare = {}) {
    Outcome outcome;
    for (std::size_t n = 1;; ++n) {
        if (prepare) {
            prepare(n);
        }
        std::optional<std::string> error;
        bool failed = false;
        try {
            const FailingAllocation failure(n);
            try {
                call();
            } catch (...) {
                failed = failure.happened();
                throw;
            }
            failed = failure.happened();
        } catch (const EngineError& engineError) {
            error = engineError.description();
        } catch (const std::exception& other) {
            outcome.escaped.emplace_back(other.what());
        }
        if (error) {
            outcome.errors.push_back(*error);
        }
        if (!failed) {
            return outcome;
        }
        ++outcome.failedAllocations;
    }
}

class AllocationFailureTest : public WindowTest {};

TEST_F(AllocationFailureTest, AQueryThatRunsOutOfMemoryIsAnEngineErrorNamingTheFile) {
    writeDirectory(sampleAgencies(), sampleBrands());
    const std::shared_ptr<Database> database = jet.OpenDatabase("Agencias.mdb", false, true);
    const std::string query =
        "SELECT DSAGENCIA, DSMUNI FROM Agencias WHERE DSAGENCIA Like ? AND IT_REGVOL = 'S' "
        "ORDER BY DSAGENCIA, CDSUCUR";
    (void)database->OpenRecordset(query, {FieldValue::text("*")});  // reads the tables
    const std::vector<FieldValue> parameters{FieldValue::text("*a*")};
    std::string text;
    const Outcome outcome = failEachAllocationOf(
        [&] {
            std::unique_ptr<Recordset> rows = database->OpenRecordset(text, parameters);
            for (; !rows->Eof(); rows->MoveNext()) {
                (void)rows->Fields("DSAGENCIA");
                (void)rows->Fields("DSMUNI");
            }
        },
        [&](std::size_t attempt) {
            // A text of its own each time, so that no attempt finds the rows or the parse
            // of an earlier one: every step of the query runs every time.
            text = query + std::string(attempt, ' ');
        });
    EXPECT_THAT(outcome.escaped, IsEmpty());
    EXPECT_GT(outcome.failedAllocations, 20U);
    EXPECT_THAT(outcome.errors, Not(IsEmpty()));
    EXPECT_THAT(outcome.errors, Each(shortageText));
}

TEST_F(AllocationFailureTest, TheWindowShowsAShortageInItsSearchAsAnEngineErrorAndGoesOn) {
    loadSample();
    // A shortage while the file is opened is the open's failure, in its own box.
    const RecordedMessage shortage{"Orvanta", shortageText, MessageButtons::Ok, MessageIcon::None};
    const RecordedMessage openShortage{
        "Orvanta",
        std::string("No puede abrir la Base de Datos Agencias.mdb\r\n\r\nMensaje de sistema:\r\n") +
            shortageText,
        MessageButtons::Ok, MessageIcon::None};
    c.Text2.setText("García");
    std::vector<RecordedMessage> shown;
    const Outcome outcome = failEachAllocationOf([&] {
        c.Command1.click();
        for (const RecordedMessage& message : messages()) {
            shown.push_back(message);
        }
    });
    EXPECT_THAT(outcome.escaped, IsEmpty());
    EXPECT_THAT(outcome.errors, IsEmpty());  // the window reports them itself
    EXPECT_GT(outcome.failedAllocations, 20U);
    EXPECT_THAT(shown, Not(IsEmpty()));
    EXPECT_THAT(shown, Each(AnyOf(shortage, openShortage)));
    EXPECT_THAT(shown, Contains(shortage));
    c.Command1.click();
    EXPECT_THAT(items(c.List1),
                ::testing::ElementsAre("GARCIA TOURS", "Viajes García", "Viajes García"));
    EXPECT_THAT(messages(), IsEmpty());
}

}  // namespace
}  // namespace orvanta::testing
