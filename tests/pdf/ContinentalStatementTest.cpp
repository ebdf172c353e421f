// Statements of continental European banks from PDF file to transactions:
// dates written with dots and dashes, decimal commas, thousands written with
// dots, spaces and apostrophes, and the direction of money given by debit
// and credit markers. The user's date order is month first, as for a new
// user; the statements print unambiguous dates, so the parser learns their
// order and reads them again.
#include "GeneratedStatementSupport.h"

#include <tuple>

namespace {

using namespace GeneratedStatement;
using ContinentalStatement = GeneratedStatementFixture;

// A German current account: thousands written with dots (the opening balance
// before the table already has one), dates as dd.mm.yyyy, a value-date
// column named "Wert", and every amount unsigned with its direction in a
// narrow S/H column (Soll: money out, Haben: money in).
TEST_F(ContinentalStatement, GermanStatementWithSollHabenColumn)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Musterbank eG", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Kontoauszug 3/2017   Girokonto 1234567890");
    Text(p, 40, 100, "Alter Kontostand vom 28.02.2017");
    Amount(p, 520, 100, "2.892,30");
    Text(p, 530, 100, "H");
    Bold(p, 40, 140, "Buchungstag");
    Bold(p, 105, 140, "Wert");
    Bold(p, 160, 140, "Verwendungszweck");
    Bold(p, 460, 140, "Betrag EUR");
    Bold(p, 528, 140, "S/H");
    const auto row = [&](double y, const char* booked, const char* value, const char* text, const char* amount,
                         const char* mark) {
        Text(p, 40, y, booked);
        Text(p, 105, y, value);
        Text(p, 160, y, text);
        Amount(p, 520, y, amount);
        Text(p, 530, y, mark);
    };
    row(154, "01.03.2017", "01.03.2017", "Lastschrift Stadtwerke", "85,00", "S");
    row(166, "03.03.2017", "03.03.2017", "Gehalt Muster GmbH", "2.500,00", "H");
    row(178, "06.03.2017", "04.03.2017", "Kartenzahlung Supermarkt", "1.234,56", "S");
    row(190, "15.03.2017", "15.03.2017", "Gutschrift Erstattung", "12,40", "H");
    row(202, "31.03.2017", "31.03.2017", "Kontoentgelt", "5,90", "S");
    Text(p, 40, 226, "Neuer Kontostand vom 31.03.2017");
    Amount(p, 520, 226, "4.078,24");
    Text(p, 530, 226, "H");

    // The booking date, not the value date, is the transaction's date.
    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-03-01|-85.00|Lastschrift Stadtwerke|Lastschrift Stadtwerke|",
                                "2017-03-03|2500.00|Gehalt Muster GmbH|Gehalt Muster GmbH|",
                                "2017-03-06|-1234.56|Kartenzahlung Supermarkt|Kartenzahlung Supermarkt|",
                                "2017-03-15|12.40|Gutschrift Erstattung|Gutschrift Erstattung|",
                                "2017-03-31|-5.90|Kontoentgelt|Kontoentgelt|",
                            }));
}

// A Dutch statement: dates with dashes, decimal commas, and the direction in
// an "Af Bij" column. The last row's amount, 2,27, would read as the date
// 2/27 written month first; it must not decide the order of the dates.
TEST_F(ContinentalStatement, DutchStatementWithAfBijColumn)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Voorbeeldbank N.V.", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Betaalrekening NL12 BANK 0123 4567 89");
    Bold(p, 40, 120, "Datum");
    Bold(p, 110, 120, "Naam / Omschrijving");
    Bold(p, 400, 120, "Af Bij");
    Bold(p, 470, 120, "Bedrag (EUR)");
    const auto row = [&](double y, const char* date, const char* text, const char* mark, const char* amount) {
        Text(p, 40, y, date);
        Text(p, 110, y, text);
        Text(p, 400, y, mark);
        Amount(p, 530, y, amount);
    };
    row(134, "01-03-2017", "NS Reizigers", "Af", "12,80");
    row(146, "02-03-2017", "Salaris Voorbeeld BV", "Bij", "1.850,00");
    row(158, "13-03-2017", "Huur maart", "Af", "750,00");
    row(170, "29-03-2017", "Albert Heijn Amsterdam", "Af", "2,27");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-03-01|-12.80|NS Reizigers|NS Reizigers|",
                                "2017-03-02|1850.00|Salaris Voorbeeld BV|Salaris Voorbeeld BV|",
                                "2017-03-13|-750.00|Huur maart|Huur maart|",
                                "2017-03-29|-2.27|Albert Heijn Amsterdam|Albert Heijn Amsterdam|",
                            }));
}

// A French statement: debit and credit columns, and thousands separated by a
// space, a no-break space or a narrow no-break space.
TEST_F(ContinentalStatement, FrenchStatementWithSpaceThousands)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Banque Exemple", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Relevé de compte courant");
    Bold(p, 40, 120, "Date");
    Bold(p, 100, 120, "Nature des opérations");
    Bold(p, 420, 120, "Débit");
    Bold(p, 500, 120, "Crédit");
    const auto row = [&](double y, const char* date, const char* text, const QString& debit, const QString& credit) {
        Text(p, 40, y, date);
        Text(p, 100, y, text);
        Amount(p, 460, y, debit);
        Amount(p, 540, y, credit);
    };
    row(134, "02/03/2017", "PRLV SEPA EDF", QStringLiteral("1 000,00"), QString());
    row(146, "06/03/2017", "VIR SEPA SALAIRE", QString(), QStringLiteral("2\u00A0345,67"));
    row(158, "15/03/2017", "VIR SEPA GARAGE DU CENTRE", QStringLiteral("12\u202F500,00"), QString());
    row(170, "20/03/2017", "CB BOULANGERIE", QStringLiteral("4,50"), QString());

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-03-02|-1000.00|PRLV SEPA EDF|PRLV SEPA EDF|",
                                "2017-03-06|2345.67|VIR SEPA SALAIRE|VIR SEPA SALAIRE|",
                                "2017-03-15|-12500.00|VIR SEPA GARAGE DU CENTRE|VIR SEPA GARAGE DU CENTRE|",
                                "2017-03-20|-4.50|CB BOULANGERIE|CB BOULANGERIE|",
                            }));
}

// A Swiss statement: thousands written with apostrophes (already in the
// balance above the table), dates as dd.mm.yyyy, debit and credit columns.
TEST_F(ContinentalStatement, SwissStatementWithApostropheThousands)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Beispielbank Schweiz AG", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Privatkonto CHF");
    Text(p, 40, 100, "Saldovortrag");
    Amount(p, 560, 100, "10'000.00");
    Bold(p, 40, 130, "Datum");
    Bold(p, 100, 130, "Text");
    Bold(p, 330, 130, "Belastung");
    Bold(p, 410, 130, "Gutschrift");
    Bold(p, 520, 130, "Saldo");
    const auto row = [&](double y, const char* date, const char* text, const char* out, const char* in,
                         const char* balance) {
        Text(p, 40, y, date);
        Text(p, 100, y, text);
        Amount(p, 380, y, out);
        Amount(p, 460, y, in);
        Amount(p, 560, y, balance);
    };
    row(144, "02.03.2017", "Einkauf Migros", "85.30", "", "9'914.70");
    row(156, "10.03.2017", "Lohn Muster AG", "", "6'500.00", "16'414.70");
    row(168, "15.03.2017", "Miete", "2'100.00", "", "14'314.70");
    row(180, "31.03.2017", "Kontoführung", "5.00", "", "14'309.70");

    ASSERT_EQ(Convert(doc), (QStringList{
                                "2017-03-02|-85.30|Einkauf Migros|Einkauf Migros|",
                                "2017-03-10|6500.00|Lohn Muster AG|Lohn Muster AG|",
                                "2017-03-15|-2100.00|Miete|Miete|",
                                "2017-03-31|-5.00|Kontoführung|Kontoführung|",
                            }));
    EXPECT_EQ(transactions.at(3)->Balance(), 14309.70);
}

// A Swiss card invoice: a payments table under "Verbucht am" (booked on)
// opening with the balance carried forward, then the card holder's line and
// the purchases under "Einkaufs-Datum" and "Verbucht am", a "Diverses" table
// with a rounding correction, and the closing balance "Saldo per ...". The
// second page repeats the invoice date at the top right and lists cashback
// per merchant, which are no bookings. The titles are printed in the body
// type, as the bank prints them.
TEST_F(ContinentalStatement, SwissCardInvoiceWithSubTables)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(62, 50, "Beispiel Money Bank AG", 14, "Helvetica-Bold");
    Text(p, 351, 80, "Rechnungsdatum");
    Text(p, 502, 80, "23.10.2017");
    const auto heading = [&](double y, bool withPurchaseDate) {
        if (withPurchaseDate)
            Text(p, 62, y, "Einkaufs-Datum");
        Text(p, 145, y, "Verbucht am");
        Text(p, 206, y, "Beschreibung");
        Text(p, 419, y, "Gutschrift CHF");
        Text(p, 491, y, "Belastung CHF");
    };
    const auto row = [&](double y, const char* bought, const char* booked, const char* text, const char* in,
                         const char* out) {
        Text(p, 62, y, bought);
        Text(p, 145, y, booked);
        Text(p, 206, y, text);
        Amount(p, 473, y, in);
        Amount(p, 545, y, out);
    };
    heading(140, false);
    row(154, "", "", "Saldovortrag letzte Rechnung", "", "206.85");
    row(167, "", "07.10.2017", "Ihre Zahlung", "206.85", "");
    Text(p, 62, 190, "Mastercard Hauptkarte endet auf XXXX 9593 M. MUSTER");
    heading(201, true);
    row(214, "23.09.2017", "24.09.2017", "Interflexio AG Zuerich CHE", "", "1'121.58");
    row(227, "05.10.2017", "06.10.2017", "Coop-5726 ZH Airport Zuerich CHE", "", "30.30");
    row(240, "22.10.2017", "23.10.2017", "Scolarest meal Zuerich CHE", "", "9.90");
    Text(p, 145, 269, "Diverses");
    heading(281, false);
    row(295, "", "23.10.2017", "Rundungskorrektur", "", "0.02");
    row(322, "", "", "Saldo per 23.10.2017 zu unseren Gunsten CHF", "", "955.75");

    Page& q = doc.AddPage();
    Text(q, 351, 80, "Rechnungsdatum");
    Text(q, 502, 80, "23.10.2017");
    q.Text(56, 200, "Ersparnisse", 12, "Helvetica-Bold");
    Bold(q, 56, 220, "Haendler");
    Bold(q, 236, 220, "Rueckverguetung %");
    Bold(q, 535, 220, "CHF");
    for (const auto& [y, merchant, rate, amount] :
         {std::tuple{240.0, "Migros", "1.00%", "0.27"}, std::tuple{257.0, "Coop", "1.00%", "2.50"}}) {
        Text(q, 56, y, merchant);
        Text(q, 238, y, rate);
        Amount(q, 550, y, amount);
    }

    // Purchases take their purchase date; the payment, printed with its
    // booking date only, takes that.
    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-10-07|206.85|Ihre Zahlung|Ihre Zahlung|",
                                "2017-09-23|-1121.58|Interflexio AG Zuerich CHE|Interflexio AG Zuerich CHE|",
                                "2017-10-05|-30.30|Coop-5726 ZH Airport Zuerich CHE|Coop-5726 ZH Airport Zuerich CHE|",
                                "2017-10-22|-9.90|Scolarest meal Zuerich CHE|Scolarest meal Zuerich CHE|",
                                "2017-10-23|-0.02|Rundungskorrektur|Rundungskorrektur|",
                            }));
}

// A Spanish statement in the accounting style: one amount column whose
// amounts carry D (debe: money out) or H (haber: money in) after them.
TEST_F(ContinentalStatement, SpanishStatementWithMarkerLetters)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Banco Ejemplo", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Extracto de cuenta corriente");
    Bold(p, 40, 120, "Fecha");
    Bold(p, 100, 120, "Concepto");
    Bold(p, 430, 120, "Importe");
    Bold(p, 510, 120, "Saldo");
    const auto row = [&](double y, const char* date, const char* text, const char* amount, const char* balance) {
        Text(p, 40, y, date);
        Text(p, 100, y, text);
        Amount(p, 480, y, amount);
        Amount(p, 560, y, balance);
    };
    row(134, "03/03/2017", "RECIBO IBERDROLA", "64,30 D", "1.935,70 H");
    row(146, "10/03/2017", "NOMINA EMPRESA EJEMPLO", "1.800,00 H", "3.735,70 H");
    row(158, "21/03/2017", "TRANSFERENCIA ALQUILER", "650,00 D", "3.085,70 H");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-03-03|-64.30|RECIBO IBERDROLA|RECIBO IBERDROLA|",
                                "2017-03-10|1800.00|NOMINA EMPRESA EJEMPLO|NOMINA EMPRESA EJEMPLO|",
                                "2017-03-21|-650.00|TRANSFERENCIA ALQUILER|TRANSFERENCIA ALQUILER|",
                            }));
}

// A card statement whose amount column prints a C (credit) or D (debit) flag
// right after each amount, under a heading whose description title runs over
// two rows and ends with the statement date.
TEST_F(ContinentalStatement, CardStatementWithCreditDebitFlags)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Card Services", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Credit Card Statement");
    Bold(p, 40, 120, "Date");
    Bold(p, 150, 119, "Transaction Details");
    Bold(p, 130, 125, "for Statement dated 09 Oct 2017");
    Bold(p, 460, 120, "Amount");
    const auto row = [&](double y, const char* date, const char* text, const char* amount, const char* flag) {
        Text(p, 40, y, date);
        Text(p, 130, y, text);
        Amount(p, 490, y, amount);
        Text(p, 498, y, flag);
    };
    row(140, "09 Sep 17", "CARD CASHBACK CREDIT", "46.00", "C");
    row(152, "12 Sep 17", "PAYMENT RECEIVED", "774.00", "C");
    row(164, "14 Sep 17", "CITY CABS BANGALORE", "306.00", "D");
    row(176, "18 Sep 17", "GROCERY MART", "1,242.48", "D");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-09-09|46.00|CASHBACK CREDIT|CARD CASHBACK CREDIT|",
                                "2017-09-12|774.00|PAYMENT RECEIVED|PAYMENT RECEIVED|",
                                "2017-09-14|-306.00|CITY CABS BANGALORE|CITY CABS BANGALORE|",
                                "2017-09-18|-1242.48|GROCERY MART|GROCERY MART|",
                            }));
}

}  // namespace
