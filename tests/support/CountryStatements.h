#pragma once

#include "StatementLayouts.h"

// One statement layout for each country whose banks' words were added beside
// the shipped vocabularies: the titles, balance rows and number forms its
// banks print, each with a few movements in its own language.
namespace CountryStatements {

using namespace StatementLayouts;

struct TCountryCase {
    TCountry Country;
    double Opening;
    QList<TMovement> Movements;
};

inline QStringList Split(const char* words) { return QString::fromUtf8(words).split(u' '); }

inline const QStringList EnglishMonths =
    Split("January February March April May June July August September October November December");

inline const QStringList ItalianMonths =
    Split("gennaio febbraio marzo aprile maggio giugno luglio agosto settembre "
          "ottobre novembre dicembre");
inline const QStringList PortugueseMonths =
    Split("janeiro fevereiro março abril maio junho julho agosto setembro "
          "outubro novembro dezembro");
inline const QStringList PolishMonths =
    Split("stycznia lutego marca kwietnia maja czerwca lipca sierpnia września "
          "października listopada grudnia");
inline const QStringList NorwegianMonths =
    Split("januar februar mars april mai juni juli august september oktober "
          "november desember");
inline const QStringList SwedishMonths =
    Split("januari februari mars april maj juni juli augusti september oktober "
          "november december");
inline const QStringList DanishMonths =
    Split("januar februar marts april maj juni juli august september oktober "
          "november december");
inline const QStringList FinnishMonths =
    Split("tammikuuta helmikuuta maaliskuuta huhtikuuta toukokuuta kesäkuuta "
          "heinäkuuta elokuuta syyskuuta lokakuuta marraskuuta joulukuuta");
inline const QStringList CzechMonths =
    Split("ledna února března dubna května června července srpna září října "
          "listopadu prosince");
inline const QStringList HungarianMonths =
    Split("január február március április május június július augusztus "
          "szeptember október november december");

inline QDate March(int day) { return QDate(2024, 3, day); }

inline const QList<TCountryCase>& Cases()
{
    static const QList<TCountryCase> cases = {
        {{.Name = "Italy",
          .Bank = "Banca Esempio",
          .Words = {.Date = "Data operazione", .Text = "Descrizione", .Out = "Uscite", .In = "Entrate",
                    .Balance = "Saldo", .Opening = "Saldo iniziale", .Closing = "Saldo finale",
                    .StatementDate = "Estratto conto al",
                    .Months = ItalianMonths},
          .Numbers = {.Decimal = u',', .Group = "."},
          .DateForm = "dd/MM/yyyy",
          .Columns = TColumns::OutAndIn},
         2450.10,
         {{March(1), "PAGAMENTO POS SUPERMERCATO", -86.40},
          {March(5), "BONIFICO STIPENDIO", 2100.00},
          {March(14), "ADDEBITO UTENZE LUCE", -1250.35},
          {March(28), "PRELIEVO BANCOMAT", -50.00}}},
        {{.Name = "Portugal",
          .Bank = "Banco Exemplo",
          .Words = {.Date = "Data mov.", .Text = "Descritivo", .Out = "Débito", .In = "Crédito", .Balance = "Saldo",
                    .Opening = "Saldo inicial", .Closing = "Saldo final", .StatementDate = "Extrato de",
                    .Months = PortugueseMonths,
                    .LongDate = "%1 de %2 de %3"},
          .Numbers = {.Decimal = u',', .Group = " ", .Currency = "€", .CurrencyAfter = true},
          .DateForm = "dd-MM-yyyy",
          .Columns = TColumns::OutAndIn},
         980.00,
         {{March(2), "COMPRA CONTINENTE LISBOA", -45.90},
          {March(8), "TRF RECEBIDA ORDENADO", 1350.00},
          {March(15), "PAGAMENTO SERVICOS EDP", -62.15},
          {March(22), "LEVANTAMENTO MULTIBANCO", -1000.00}}},
        {{.Name = "Brazil",
          .Bank = "Banco Exemplo S.A.",
          .Words = {.Date = "Data", .Text = "Histórico", .Amount = "Valor (R$)", .Balance = "Saldo (R$)",
                    .Opening = "SALDO ANTERIOR", .Closing = "SALDO DO DIA", .StatementDate = "Extrato de",
                    .Months = PortugueseMonths,
                    .LongDate = "%1 de %2 de %3"},
          .Numbers = {.Decimal = u',', .Group = "."},
          .DateForm = "dd/MM/yyyy",
          .Columns = TColumns::Signed},
         3200.00,
         {{March(4), "PIX ENVIADO MERCADO", -154.30},
          {March(11), "TED RECEBIDA SALARIO", 4850.00},
          {March(18), "PAGAMENTO BOLETO ALUGUEL", -1900.00},
          {March(25), "TARIFA PACOTE SERVICOS", -39.90}}},
        {{.Name = "Poland",
          .Bank = "Bank Przykładowy S.A.",
          .Words = {.Date = "Data operacji", .Text = "Opis operacji", .Amount = "Kwota",
                    .Balance = "Saldo po operacji", .Opening = "Saldo początkowe", .Closing = "Saldo końcowe",
                    .StatementDate = "Wyciąg z dnia",
                    .Months = PolishMonths},
          .Numbers = {.Decimal = u',', .Group = " ", .Currency = "zł", .CurrencyAfter = true},
          .DateForm = "yyyy-MM-dd",
          .Columns = TColumns::Signed},
         5120.00,
         {{March(1), "PRZELEW PRZYCHODZĄCY WYNAGRODZENIE", 6300.00},
          {March(6), "PŁATNOŚĆ KARTĄ BIEDRONKA", -123.45},
          {March(13), "OPŁATA ZA PROWADZENIE RACHUNKU", -9.99},
          {March(27), "PRZELEW NA RACHUNEK CZYNSZ", -2400.00}}},
        {{.Name = "Norway",
          .Bank = "Eksempelbanken ASA",
          .Words = {.Date = "Bokført dato", .Text = "Forklaring", .Out = "Ut av konto", .In = "Inn på konto",
                    .Balance = "Saldo", .Opening = "Inngående saldo", .Closing = "Utgående saldo",
                    .StatementDate = "Kontoutskrift per",
                    .Months = NorwegianMonths,
                    .LongDate = "%1. %2 %3"},
          .Numbers = {.Decimal = u',', .Group = " "},
          .DateForm = "dd.MM.yyyy",
          .Columns = TColumns::OutAndIn},
         15200.00,
         {{March(3), "VAREKJØP REMA 1000", -412.50},
          {March(12), "LØNN EKSEMPEL AS", 38500.00},
          {March(20), "HUSLEIE MARS", -12000.00},
          {March(29), "VIPPS OVERFØRING", -250.00}}},
        {{.Name = "Sweden",
          .Bank = "Exempelbanken AB",
          .Words = {.Date = "Bokföringsdatum", .Text = "Text", .Amount = "Belopp", .Balance = "Saldo",
                    .Opening = "Ingående saldo", .Closing = "Utgående saldo", .StatementDate = "Kontoutdrag",
                    .Months = SwedishMonths},
          .Numbers = {.Decimal = u',', .Group = " ", .Minus = QStringLiteral("\u2212"), .Currency = "kr",
                      .CurrencyAfter = true},
          .DateForm = "yyyy-MM-dd",
          .Columns = TColumns::Signed},
         8400.00,
         {{March(1), "KORTKÖP ICA NÄRA", -245.00},
          {March(15), "LÖN EXEMPEL AB", 29500.00},
          {March(19), "BANKGIRO HYRA", -9800.00},
          {March(26), "SWISH INBETALNING", 300.00}}},
        {{.Name = "Denmark",
          .Bank = "Eksempelbanken A/S",
          .Words = {.Date = "Bogført", .Text = "Tekst", .Amount = "Beløb", .StatementDate = "Kontoudtog pr.",
                    .Months = DanishMonths,
                    .LongDate = "%1. %2 %3", .MarkerTitle = "D/K", .OutMarker = "D", .InMarker = "K"},
          .Numbers = {.Decimal = u',', .Group = "."},
          .DateForm = "dd.MM.yyyy",
          .Columns = TColumns::Marked},
         0,
         {{March(4), "DANKORT NETTO", -312.75},
          {March(13), "LØN EKSEMPEL APS", 24150.00},
          {March(21), "BETALINGSSERVICE EL", -1480.00}}},
        {{.Name = "Finland",
          .Bank = "Esimerkkipankki Oyj",
          .Words = {.Date = "Kirjauspäivä", .Text = "Saaja/Maksaja", .Amount = "Määrä", .Balance = "Saldo",
                    .Opening = "Alkusaldo", .Closing = "Loppusaldo", .StatementDate = "Tiliote",
                    .Months = FinnishMonths, .LongDate = "%1. %2 %3"},
          .Numbers = {.Decimal = u',', .Group = " ", .MinusAfter = true},
          .DateForm = "d.M.yyyy",
          .Columns = TColumns::Signed},
         1870.40,
         {{March(4), "K-CITYMARKET ESPOO", -64.20},
          {March(14), "PALKKA ESIMERKKI OY", 2950.00},
          {March(20), "VUOKRA MAALISKUU", -1150.00},
          {March(27), "HSL MATKAKORTTI", -59.70}}},
        {{.Name = "Czech Republic",
          .Bank = "Příkladová banka, a.s.",
          .Words = {.Date = "Datum zaúčtování", .Text = "Popis", .Amount = "Částka", .Balance = "Zůstatek",
                    .Opening = "Počáteční zůstatek", .Closing = "Konečný zůstatek", .StatementDate = "Výpis ke dni",
                    .Months = CzechMonths,
                    .LongDate = "%1. %2 %3"},
          .Numbers = {.Decimal = u',', .Group = " ", .Currency = "Kč", .CurrencyAfter = true},
          .DateForm = "d.M.yyyy",
          .Columns = TColumns::Signed},
         24300.00,
         {{March(5), "PLATBA KARTOU ALBERT", -689.00},
          {March(13), "MZDA PŘÍKLAD S.R.O.", 41200.00},
          {March(20), "NÁJEMNÉ BŘEZEN", -15000.00},
          {March(28), "VÝBĚR Z BANKOMATU", -2000.00}}},
        {{.Name = "Hungary",
          .Bank = "Példa Bank Zrt.",
          .Words = {.Date = "Könyvelés dátuma", .Text = "Közlemény", .Out = "Terhelés", .In = "Jóváírás",
                    .Balance = "Egyenleg", .Opening = "Nyitó egyenleg", .Closing = "Záró egyenleg",
                    .StatementDate = "Kivonat dátuma",
                    .Months = HungarianMonths, .LongDate = "%3. %2 %1."},
          .Numbers = {.Decimal = u',', .Group = " ", .Decimals = 0, .Currency = "Ft", .CurrencyAfter = true},
          .DateForm = "yyyy.MM.dd",
          .Columns = TColumns::OutAndIn},
         185000,
         {{March(1), "VÁSÁRLÁS SPAR", -8450},
          {March(8), "MUNKABÉR", 412000},
          {March(15), "KÉSZPÉNZFELVÉTEL ATM", -50000},
          {March(22), "BANKSZÁMLA DÍJ", -990}}},
        {{.Name = "India",
          .Bank = "Example Bank Ltd",
          .Words = {.Date = "Txn Date", .Text = "Narration", .Out = "Withdrawal Amt.", .In = "Deposit Amt.",
                    .Balance = "Closing Balance", .Opening = "Opening Balance", .Closing = "Closing Balance",
                    .StatementDate = "Statement as on", .Months = EnglishMonths},
          .Numbers = {.IndianGroups = true},
          .DateForm = "dd-MMM-yyyy",
          .Columns = TColumns::OutAndIn},
         48250.00,
         {{March(2), "UPI GROCERY MART", -1250.00},
          {March(7), "NEFT SALARY ACME PVT LTD", 125000.00},
          {March(16), "ATM WDL MUMBAI", -10000.00},
          {March(26), "ELECTRICITY BILL PAYMENT", -2380.50}}},
        {{.Name = "Singapore",
          .Bank = "Example Bank Singapore",
          .Words = {.Date = "Date", .Text = "Description", .Out = "Withdrawal", .In = "Deposit", .Balance = "Balance",
                    .Opening = "Balance Brought Forward", .Closing = "Balance Carried Forward",
                    .StatementDate = "Statement Date", .Months = EnglishMonths},
          .Numbers = {},
          .DateForm = "dd MMM yyyy",
          .Columns = TColumns::OutAndIn},
         6200.00,
         {{March(1), "NETS PURCHASE FAIRPRICE", -84.35},
          {March(13), "GIRO SALARY", 5400.00},
          {March(19), "BILL PAYMENT SP SERVICES", -132.60},
          {March(29), "FAST TRANSFER RENT", -2500.00}}},
        {{.Name = "Hong Kong",
          .Bank = "Example Bank (Hong Kong)",
          .Words = {.Date = "Date 日期", .Text = "Transaction Details 進支詳情", .Out = "Withdrawal 提取",
                    .In = "Deposit 存入",
                    .Balance = "Balance 結餘", .Opening = "B/F BALANCE", .Closing = "C/F BALANCE",
                    .StatementDate = "Statement Date", .Months = EnglishMonths},
          .Numbers = {},
          .DateForm = "dd MMM yyyy",
          .Columns = TColumns::InAndOut},
         12800.00,
         {{March(4), "EPS PARKNSHOP", -356.80},
          {March(15), "SALARY ACME HK LTD", 32000.00},
          {March(21), "OCTOPUS AAVS", -500.00},
          {March(28), "FPS TRANSFER RENT", -14500.00}}},
        {{.Name = "Japan",
          .Bank = "Example Bank Tokyo",
          .Words = {.Date = "Date", .Text = "Description", .Out = "Withdrawals", .In = "Deposits",
                    .Balance = "Balance", .Opening = "Brought forward", .Closing = "Carried forward",
                    .StatementDate = "Statement Date", .Months = EnglishMonths},
          .Numbers = {.Decimals = 0},
          .DateForm = "yyyy/MM/dd",
          .Columns = TColumns::OutAndIn},
         254300,
         {{March(1), "CONVENIENCE STORE", -550},
          {March(8), "SALARY ACME KK", 312000},
          {March(15), "ELECTRICITY", -8420},
          {March(25), "ATM WITHDRAWAL", -30000}}},
        {{.Name = "Australia",
          .Bank = "Example Bank of Australia",
          .Words = {.Date = "Date", .Text = "Transaction", .Out = "Debit", .In = "Credit", .Balance = "Balance",
                    .Opening = "OPENING BALANCE", .Closing = "CLOSING BALANCE",
                    .StatementDate = "Statement Period ends", .Months = EnglishMonths},
          .Numbers = {.Currency = "$", .Space = "", .CreditBalanceMark = "CR"},
          .DateForm = "dd MMM yyyy",
          .Columns = TColumns::OutAndIn},
         3450.00,
         {{March(1), "WOOLWORTHS SYDNEY", -98.45},
          {March(14), "SALARY ACME PTY LTD", 4200.00},
          {March(20), "BPAY ENERGYAUSTRALIA", -310.20},
          {March(27), "OSKO PAYMENT RENT", -2200.00}}},
        {{.Name = "New Zealand",
          .Bank = "Example Bank New Zealand",
          .Words = {.Date = "Date", .Text = "Details", .Amount = "Amount", .Balance = "Balance",
                    .Opening = "Opening Balance", .Closing = "Closing Balance", .StatementDate = "Statement issued",
                    .Months = EnglishMonths},
          .Numbers = {.Currency = "$", .Space = ""},
          .DateForm = "dd/MM/yyyy",
          .Columns = TColumns::Signed},
         2100.00,
         {{March(2), "EFTPOS COUNTDOWN AUCKLAND", -112.40},
          {March(14), "SALARY ACME NZ LTD", 3600.00},
          {March(21), "AUTOMATIC PAYMENT RENT", -1800.00},
          {March(28), "INTEREST CREDIT", 1.25}}},
    };
    return cases;
}

}  // namespace CountryStatements
