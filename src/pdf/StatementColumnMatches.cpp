#include "StatementColumnMatches.h"

#include "MonthWords.h"

#include <QStringList>

#include <initializer_list>

// The vocabularies are defined in this one file so that the composites below are
// built after the base vocabularies they join.

const QString DateWords = QStringLiteral(
    "\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE OF TRANSACTION\","
    "\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\",\"OKFDATUM\",\"TRANSACTION DATE\","
    "\"POSTING DATE\",\"DATE OF TRANSACTION\",\"TRANSACTION DATE\",\"POSTING DATE\",\"ENTRY DATE\","
    "\"VALUE DATE\",\"OKFDATUM\",\"Dt. balancete\",\"Dt. movimento\",\"DATA\",\"DATE DE L'OPÉRATION\","
    "\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\",\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\","
    "\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\",\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\","
    "\"RECEIVED BY US\",\"DUE DATE\"");

const QString DateSecondWords = QStringLiteral(
    "\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF TRANSACTION\",\"POSTING\",\"POSTED\",\"Datum\","
    "\"transactie\",\"boeking\",\"DATE DE\",\"EFFECTIVE\",\"TXN\",\"OPER\",\"LIQ\",\"BOOKED AND\","
    "\"OPERAZIONE\"");

const QString DateStartWords = QStringLiteral(
    "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"data\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    "\"EFF\",\"TRANS\",\"FECHA\",\"MMDD\",\"EFFECT\",\"Txn\"");

const QString DateCoreWords = QStringLiteral(
    "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    "\"TRANSACTIONDATE\",\"Data Valuta\",\"FECHA\",\"MMDD\"");

const QString DebitWords = QStringLiteral(
    "\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"MONEY OUT\",\"SUBTRACT\",\"FROM YOUR\",\"PAYMENT\","
    "\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\",\"CHEQUE DEBIT\",\"saídas\","
    "\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\",\"DEBITS\",\"MONTO DEL RETIRO\",\"RETIRO\","
    "\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"AMOUNT DEBIT\",\"Zahlung\",\"zurücktreten\",\"Расход\","
    "\"soll\",\"Ausgabe\",\"subtract\",\"支払総額\",\"DÉBITO\",\"EXPENSE\"");

const QString CreditWords = QStringLiteral(
    "\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\",\"Dépôt\","
    "\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\",\"Crédit\","
    "\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\",\"DEPOSIT/CREDIT\","
    "\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"Credit Amount\",\"Amount credit\",\"paid in\","
    "\"money in\",\"Deposit\",\"Приход\",\"amount added\",\"CRÉDITO\"");

const QString AmountWords = QStringLiteral(
    "\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\",\"BELOPP\","
    "\"Připsáno\",\"Cantidad\",\"MINIMUM PAYMENT\",\"TRANS AMOUNT\",\"MONTANT\",\"valor\",\"menge\",\"wert\","
    "\"net\",\"量\"");

const QString CheckWords = QStringLiteral(
    "\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL #\",\"SERIAL NO.\",\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\","
    "\"chkref\",\"docnum\",\"Schecknummer\",\"Numéro de mouvement\",\"Nœmero de Referencia\","
    "\"Nmero de Referencia\",\"N_mero de Referencia\"");

const QString DescriptionWords = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    "\"TRANSACTION\",\"beskrywing\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
    "\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Payments Credits\",\"Purchases Cash Advances\","
    "\"Favorecido\",\"DESCRIPTION DE L'OPÉRATION\",\"Omschrijving\",\"Libell\",\"Destination\","
    "\"MERCHANT NAME OR TRANSACTION DESCRIPTION\",\"eskrivning\",\"TEXT\",\"DESCRIZIONE\",\"Popis transakce\","
    "\"Descripción\",\"PAYMENTPURPOSE\",\"ACTIVITY\"");

const QString DetailWords = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    "\"TRANSACTION\",\"beskrywing\",\"eskrivning\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
    "\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Nome do\",\"Favorecido\",\"Libell\","
    "\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\",\"DESCRIPCION\","
    "\"ACTIVITY\"");

const QString DescriptionCoreWords = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"TRANSACTION\",\"ACTIVITY DESCRIPTION\",\"eskrivning\",\"Beskrivning\","
    "\"beskrywing\"");

const QString TypeWords = QStringLiteral(
    "\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\"");

const QString BalanceWords = QStringLiteral(
    "\"BALANCE\",\"SOLDE\",\"saldo\",\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\","
    "\"BOOKED BALANCE\",\"NEWBALANCE\"");

const QString ReferenceWords = QStringLiteral(
    "\"REF NUMBER\",\"REFERENCE\",\"TOTAL\",\"ACCOUNT\",\"DOCUMENTO\",\"CPF CNPJ\",\"Agência\",\"Banco do\","
    "\"CPF dos\",\"TRANSACTION ID\",\"TRANSACTION TYPE\",\"TicketNo\"");

const QString CurrencyWords = QStringLiteral(
    "\"CCY\",\"Currency\",\"MONEDA\",\"DEVISE\",\"Валюта\"");

const QString TotalWords = QStringLiteral(
    "\"TOTAL DEBITS\",\"TOTAL CREDITS\",\"TOTAL INTEREST\",\"TOTAL DEPOSIT\",\"TOTAL WITH\",\"TOTAL CHAR\","
    "\"TOTAL PAY\",\"TOTAL EL\",\"TOTAL ADD\",\"TOTAL SUB\",\"TOTAL NEW\",\"TOTAL CHE\",\"TOTAL ATM\","
    "\"TOTAL FEE\",\"Please detach here\"");

const QString NonTransactionSections = QStringLiteral(
    "\"RETURNED CHECKS\",\"Summary of checks written\",\"Items returned unpaid\",\"CHECKS LISTED ARE ALSO\","
    "\"Summary of Automatic Deductions\",\"DAILY LEDGER\",\"DAILY BALANCES\",\"DAILY BALANCE SUMMARY\","
    "\"DAILY ENDING BALANCE\",\"DAILY BALANCE\",\"SERVICE CHARGE SUMMARY\",\"CHECKS PAID SUMMARY\","
    "\"Daily Ledger Balances\",\"INTEREST CHARGE CALCULATION\",\"SUMMARY OF YOUR\","
    "\"DAILY BALANCE INFORMATION\",\"SUMMARY OF ACCOUNTS\",\"Summary of Checks\",\"Interessi Creditori\","
    "\"Riassunto scalare\",\"Saldo complessivo\",\" Movimentazione depositi vincolati\","
    "\"Zůstatek podle data\",\"Business Value Checking Summary\",\"Premier Rewards\",\"Activity summary\"");

const QString ActivitySections = QStringLiteral(
    "\"ACCOUNT ACTIVITY\",\"Transactions by Date\",\"Transaksiegeskiedenis\",\"TRANSACTION DETAIL\","
    "\"TRANSACTIONS\",\"TRANSACTION HISTORY\",\"ACCOUNT DETAIL\",\"Details of your account activity\","
    "\"TRANSACTION DETAIL\",\"TRANSACTION DETAILS CONTINUED\",\"Account Activity Details\","
    "\"ATM Transaction Summary\",\"Your Premier Bank Account details\",\"ACTIVITY IN DATE ORDER\","
    "\"YOUR DETAILED STATEMENT\"");

const QString CheckSections = QStringLiteral(
    "\"CHECKS\",\"CHEQUES\",\"PAPER CHECKS\",\"designates gap in check sequence\",\"SUMMARY BY CHECK NUMBER\","
    "\"CHECKS CLEARED\",\"Checks and Substitute Checks\"");

const QString DebitSections = QStringLiteral(
    "\"PURCHASES\",\"WITHDRAWALS\",\"ELECTRONIC PAYMENTS\",\"SUBTRACTIONS\",\"CHARGES\",\"FEES\",\"DEBITS\","
    "\"SERVICE FEES\",\"NEW CHARGES\",\"OTHER WITHDRAWALS\",\"SERVICE CHARGES\","
    "\"BANKING CHECK CARD WITHDRAWALS\",\"ONLINE AND ELECTRONIC BANKING DEDUCTIONS\",\"OTHER DEDUCTIONS\","
    "\"OTHER DEBITS\",\"ATM DEBIT CARD WITHDRAWALS\",\"OTHER WITHDRAWALS\",\"ELECTRONIC DEBITS\","
    "\"OTHER DEBITS\",\"CHECK CARD PURCHASES\",\"ATM/Misc. Check Card Transactions\",\"ACH DEDUCTIONS\","
    "\"OTHER DEDUCTIONS\",\"POS Purchases\",\"ELECTRONIC WITHDRAWALS\",\"plateb\",\"OTROS DÉBITOS\","
    "\"DÉBITOS\",\"CARGOS\",\"ÉBITOS\",\"ARGOS\",\"Transfer Out and Debits\",\"STANDARD PURCHASES\","
    "\"Purchases and Adjustments\"");

const QString CreditSections = QStringLiteral(
    "\"DEPOSITS\",\"ADDITIONS\",\"PAYMENTS AND OTHER CREDITS\",\"CREDITS\",\"Electronic Deposits\","
    "\"ALL CREDIT ACTIVITY\",\"ADDITIONS\",\"ACH ADDITIONS\",\"ATM Deposits and Additions\",\"CRÉDITOS\","
    "\"RÉDITOS\",\"Transfer In and Credits\",\"Money Added\"");

const QString BalanceLineWords = QStringLiteral(
    "\"START BALANCE\",\"CLOSING TOTAL\",\"TOTAL OF\",\"SUBTOTAL\",\"CLOSING BALANCE\",\"NEW BALANCE\","
    "\"OPENING BALANCE\",\"BALANCE BROUGHT FORWARD\",\"Saldo oorgebring\",\"Average credit balance\","
    "\"SALDO ANTERIOR\",\"SALDO INICIAL\",\"Openingsaldo\",\"Afsluitingsaldo\",\"BALANCE FORWARD\",\"TOTALS\","
    "\"TOTAL WITHDRAWALS\",\"TOTAL DEPOSITS\",\"NET AMOUNT ACTIVITY\",\"CLOSING TOTALS\",\"TOTAL CHECKS\","
    "\"TOTAL CHECKS PAID\",\"Votre ancien solde\",\"Votre nouveau solde\",\"TOTAL PAYMENT ACTIVITY\","
    "\"TOTAL PURCHASE ACTIVITY\",\"TOTAL CHECKS PAID\",\"Total des opérations\",\"Nouveau solde\","
    "\"TOTAL TRANSACTIONS THIS\",\"TOTAL OTHER\",\"SALDO INIZIALE\",\"SALDO FINALE\",\"TOTAL ATM\","
    "\"Zůstatek\",\"ALANCE\",\"MINIMUM DUE\",\"PLEASE PAY AT LEAST\",\"OPEN BALANCE\",\"CLOSE BALANCE\"");

const QString StatementInfoWords = QStringLiteral(
    "\"STATEMENT DATE\",\"AVERAGE COLLECTED\",\"AVERAGE LENDER\",\"ACCOUNT NUMBER\",\"CHEQUE ACCOUNT NUMBER\","
    "\"CLASSIC BUSINESS ACC\"");

const QString DebitTypeWords = QStringLiteral(
    "\"DIRECT DEBIT\",\"DEBIT\",\"DR\",\"DB\",\"D\",\"0\",\"AF\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"DÉBITO\"");

const QString CreditTypeWords = QStringLiteral(
    "\"CREDIT\",\"CR\",\"KREDIT\",\"C\",\"1\",\"BIJ\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"CRÉDITO\"");

const QString TransactionCodeWords = QStringLiteral(
    "\"VIS\",\"DD\",\"BP\",\"CR\",\"ATM\",\"TFR\",\"SO\",\"DR\"");

namespace {

// Joins comma-list texts with a comma between consecutive parts, so that every
// entry of every part stays a separate entry.
QString JoinVocabularies(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char(','));
}

}  // namespace

const QString MonthNames = JoinVocabularies({MonthWords::AbbreviationList(), MonthWords::FullNameList()});

const QString MonthAbbreviations = MonthWords::AbbreviationList();

const QString AllHeaderWords = JoinVocabularies({DateWords, DebitWords, CreditWords, AmountWords, CheckWords,
                                                 DescriptionWords, TypeWords, BalanceWords, ReferenceWords,
                                                 QStringLiteral("\"ACCOUNT\""), CurrencyWords});

const QString SureHeaderWords = JoinVocabularies({DateWords, DateSecondWords, AmountWords, DetailWords, TypeWords,
                                                  QStringLiteral("\"CCY\",\"ITEM\"")});

const QString HeaderEndWords =
    JoinVocabularies({DateWords, DebitWords, CreditWords, AmountWords, ReferenceWords, BalanceWords});

const QString DebitCreditWords = JoinVocabularies({DebitWords, CreditWords});

const QString SectionWords = JoinVocabularies({TotalWords, NonTransactionSections, ActivitySections,
                                               QStringLiteral("\"TRANSFERS\""), CheckSections, CreditSections});

const QString WithdrawalSections = JoinVocabularies({DebitSections, CheckSections});

const QString SkipLineWords = JoinVocabularies({BalanceLineWords, TotalWords});

// ---- Continental additions ----

const QString ContinentalDateWords = QStringLiteral(
    "\"Buchungstag\",\"Buchung\",\"Buchungsdatum\",\"Buchungs-Datum\",\"Einkaufsdatum\",\"Einkaufs-Datum\","
    "\"Transaktionsdatum\",\"Belegdatum\",\"Dato\",\"Bokført\",\"Bokföringsdag\",\"Transaktionsdag\",\"Kirjauspäivä\","
    "\"Tapahtumapäivä\",\"Päivä\"");

const QString ValueDateWords = QStringLiteral(
    "\"Wert\",\"Wertstellung\",\"Valuta\",\"Valutadatum\",\"Valutadag\",\"Rentedato\",\"Arvopäivä\","
    "\"Fecha valor\",\"Data valuta\",\"Date valeur\",\"Date de valeur\",\"Verbucht am\"");

const QString ContinentalDebitWords = QStringLiteral(
    "\"Belastung\",\"Lastschrift\",\"Debet\",\"Bedrag af\",\"Dare\",\"Addebit\",\"Debe\",\"Cargo\","
    "\"Ut fra konto\",\"Uttag\"");

const QString ContinentalCreditWords = QStringLiteral(
    "\"Haben\",\"Gutschrift\",\"Bedrag bij\",\"Avere\",\"Accredit\",\"Haber\",\"Abono\",\"Inn på konto\","
    "\"Insättning\"");

const QString ContinentalAmountWords = QStringLiteral(
    "\"Betrag\",\"Importe\",\"Importo\",\"Beløb\",\"Beløp\",\"Määrä\"");

const QString ContinentalDescriptionWords = QStringLiteral(
    "\"Verwendungszweck\",\"Vorgang\",\"Beschreibung\",\"Nature des opérations\",\"Opérations\",\"Concepto\","
    "\"Causale\",\"Forklaring\",\"Tekst\",\"Selitys\"");

const QString ContinentalBalanceWords = QStringLiteral("\"Kontostand\"");

const QString ContinentalBalanceLineWords = QStringLiteral(
    "\"Saldo per\",\"Saldovortrag\",\"Alter Saldo\",\"Neuer Saldo\",\"Anfangssaldo\",\"Endsaldo\","
    "\"Alter Kontostand\",\"Neuer Kontostand\",\"Beginsaldo\",\"Eindsaldo\",\"Nieuw saldo\",\"Vorig saldo\","
    "\"Ancien solde\",\"Solde précédent\",\"Solde au\",\"Saldo final\",\"Saldo contabile\","
    "\"Ingående saldo\",\"Utgående saldo\",\"Inngående saldo\"");

const QString StatementTotalLineWords = QStringLiteral("\"TOTAL AMOUNT DUE\",\"TOTAL BALANCE DUE\"");

const QString DirectionTitleWords = QStringLiteral(
    "\"S/H\",\"SH\",\"Soll/Haben\",\"SollHaben\",\"Af Bij\",\"Af/Bij\",\"Bij Af\",\"Bij/Af\",\"D/C\",\"DC\","
    "\"C/D\",\"CD\",\"DR/CR\",\"DRCR\",\"CR/DR\",\"CRDR\",\"D/H\",\"DH\",\"+/-\",\"+-\",\"-/+\",\"-+\","
    "\"Debet/Credit\",\"DebetCredit\",\"Credit/Debet\",\"CreditDebet\",\"Dare/Avere\",\"DareAvere\","
    "\"Debe/Haber\",\"DebeHaber\"");

const QString DebitMarkerWords = QStringLiteral(
    "\"S\",\"SOLL\",\"DEBET\",\"DEBE\",\"DARE\",\"ADDEBITO\",\"CARGO\",\"-\"");

const QString CreditMarkerWords = QStringLiteral(
    "\"H\",\"HABEN\",\"HABER\",\"AVERE\",\"ACCREDITO\",\"ABONO\",\"+\"");

// ---- Additions for statements of further countries ----

const QString InternationalDateWords = QStringLiteral(
    "\"Data operazione\",\"Data contabile\",\"Data movimento\",\"Data lançamento\",\"Data operacji\","
    "\"Data księgowania\",\"Data transakcji\",\"Bokført dato\",\"Bogført\",\"Bogført dato\",\"Bogføringsdato\","
    "\"Maksupäivä\",\"Datum zaúčtování\",\"Datum provedení\",\"Datum transakce\",\"Dátum\",\"Könyvelés dátuma\","
    "\"Könyvelési dátum\",\"Tranzakció dátuma\",\"Tran Date\",\"年月日\",\"取引日\",\"お取引日\",\"日期\",\"交易日期\","
    "\"記賬日期\"");

const QString InternationalValueDateWords = QStringLiteral(
    "\"Data waluty\",\"Data valor\",\"Data-valor\",\"Valutadato\",\"Értéknap\",\"Value Dt\",\"Value Date\"");

const QString InternationalDebitWords = QStringLiteral(
    "\"Obciążenia\",\"Obciążenie\",\"Odepsáno\",\"Terhelés\",\"Terhelések\",\"Ut av konto\",\"Veloitus\","
    "\"お引出し\",\"お支払金額\",\"提取\",\"支出\"");

const QString InternationalCreditWords = QStringLiteral(
    "\"Uznania\",\"Uznanie\",\"Wpływy\",\"Jóváírás\",\"Jóváírások\",\"お預入れ\",\"お預り金額\",\"存入\"");

const QString InternationalAmountWords = QStringLiteral("\"Kwota\",\"Částka\",\"Összeg\",\"金額\",\"金额\"");

const QString InternationalDescriptionWords = QStringLiteral(
    "\"Opis operacji\",\"Opis transakcji\",\"Tytuł operacji\",\"Popis\",\"Közlemény\",\"Megnevezés\",\"Leírás\","
    "\"Descritivo\",\"Lançamento\",\"Beskrivelse\",\"Saaja/Maksaja\",\"SaajaMaksaja\",\"Narration\",\"摘要\",\"お取引内容\","
    "\"進支詳情\"");

const QString InternationalBalanceWords = QStringLiteral(
    "\"Zůstatek\",\"Egyenleg\",\"残高\",\"結餘\",\"餘額\",\"余额\"");

const QString InternationalBalanceLineWords = QStringLiteral(
    "\"Saldo disponibile\",\"Saldo precedente\",\"Saldo do dia\",\"Saldo atual\",\"Saldo disponível\","
    "\"Saldo contabilístico\",\"Saldo contábil\",\"Saldo początkowe\",\"Saldo końcowe\",\"Saldo otwarcia\","
    "\"Saldo zamknięcia\",\"Suma obciążeń\",\"Suma uznań\",\"Alkusaldo\",\"Loppusaldo\",\"Původní stav\","
    "\"Nyitó egyenleg\",\"Záró egyenleg\",\"Brought forward\",\"Carried forward\",\"繰越\"");

const QString InternationalDirectionTitleWords = QStringLiteral("\"D/K\",\"DK\",\"K/D\",\"KD\"");

const QString InternationalDebitMarkerWords = QStringLiteral("\"OBCIĄŻENIE\"");

const QString InternationalCreditMarkerWords = QStringLiteral("\"K\",\"UZNANIE\"");

// ---- Unions ----

const QString DateTitleWords = JoinVocabularies(
    {DateWords, ContinentalDateWords, ValueDateWords, InternationalDateWords, InternationalValueDateWords});
const QString ValueDateTitleWords = JoinVocabularies({ValueDateWords, InternationalValueDateWords});
const QString NonTransactionLineWords = JoinVocabularies(
    {SkipLineWords, ContinentalBalanceLineWords, StatementTotalLineWords, InternationalBalanceLineWords});
const QString DebitTitleWords = JoinVocabularies({DebitWords, ContinentalDebitWords, InternationalDebitWords});
const QString CreditTitleWords = JoinVocabularies({CreditWords, ContinentalCreditWords, InternationalCreditWords});
const QString AmountTitleWords = JoinVocabularies({AmountWords, ContinentalAmountWords, InternationalAmountWords});
const QString DescriptionTitleWords =
    JoinVocabularies({DescriptionWords, ContinentalDescriptionWords, InternationalDescriptionWords});
const QString BalanceTitleWords =
    JoinVocabularies({BalanceWords, ContinentalBalanceWords, InternationalBalanceWords});
const QString DirectionColumnTitleWords = JoinVocabularies({DirectionTitleWords, InternationalDirectionTitleWords});
const QString AddedHeadingWords = JoinVocabularies(
    {ContinentalDebitWords, ContinentalCreditWords, ContinentalAmountWords, ContinentalDescriptionWords,
     ContinentalBalanceWords, InternationalDebitWords, InternationalCreditWords, InternationalAmountWords,
     InternationalDescriptionWords, InternationalBalanceWords});
const QString DebitDirectionWords =
    JoinVocabularies({DebitTypeWords, DebitMarkerWords, InternationalDebitMarkerWords});
const QString CreditDirectionWords =
    JoinVocabularies({CreditTypeWords, CreditMarkerWords, InternationalCreditMarkerWords});
