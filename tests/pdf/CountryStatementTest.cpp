// Statements of the countries whose banks' words were added beside the
// shipped vocabularies, printed by one generator that varies the words, the
// number form and the column layout: every movement is read with its date,
// its signed amount and its text, and no balance row is taken for one.
#include "CountryStatements.h"
#include "GeneratedStatementSupport.h"

namespace {

using namespace CountryStatements;
using CountryLayout = GeneratedStatementFixture;

TEST_F(CountryLayout, EveryCountryLayoutIsReadExactly)
{
    for (const TCountryCase& c : Cases()) {
        SCOPED_TRACE(c.Country.Name);
        PdfFixture doc;
        Print(doc, CountryStatement(c.Country, c.Opening, c.Movements));
        const qsizetype before = transactions.size();
        Convert(doc);
        EXPECT_EQ(DatesAmountsMemos(transactions.mid(before)), DatesAmountsMemos(c.Movements));
    }
}

}  // namespace
