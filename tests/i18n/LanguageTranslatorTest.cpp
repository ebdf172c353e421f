#include "LanguageTranslator.h"

#include "LanguageFolder.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A window with two captions, the way the main window keeps its texts.
class TFakeWindow : public ITranslatable {
public:
    explicit TFakeWindow(QString section = "TfmMain", QStringList* log = nullptr)
        : FSection(std::move(section)), FLog(log)
    {
    }

    QMap<quint16, QString> Texts{{10003, "Browse"}, {10011, "Select &All"}};
    int PostTranslateCalls = 0;

    void Translate(quint16 iKey, const QString& value) override
    {
        if (Texts.contains(iKey))
            Texts[iKey] = value;
    }
    void PostTranslate() override
    {
        ++PostTranslateCalls;
        if (FLog)
            FLog->append(FSection);
    }
    QString GetTranslateSectionName() const override { return FSection; }

private:
    QString FSection;
    QStringList* FLog;
};

class LanguageTranslatorTest : public ::testing::Test {
protected:
    TLanguageFolder userFolder;
    TLanguageFolder programFolder;
    TLanguageTranslator translator{"Tarnwick", TTranslatorLocales{QLocale(QLocale::English, QLocale::UnitedStates), {}}};

    void SetUp() override
    {
        translator.AddPathAtEnd(programFolder.Path());
        translator.AddPathInFront(userFolder.Path());
    }
};

TEST_F(LanguageTranslatorTest, AFileOnTheSearchPathWinsOverTheBuiltInLanguage)
{
    TFakeWindow window;
    translator.SetLanguage("zz");
    EXPECT_EQ(translator.GetTranslationType(), TTranlationLanguageFileType::tlftResource);
    translator.Translate(window);
    EXPECT_EQ(window.Texts[10003], "Resource browse");

    userFolder.Write("zz.lng", "[TfmMain]\r\n10003 = File browse\r\n");
    EXPECT_EQ(translator.GetTranslationType("zz"), TTranlationLanguageFileType::tlftFile);
    translator.Translate(window);
    EXPECT_EQ(window.Texts[10003], "File browse");
    EXPECT_EQ(window.Texts[10011], "Resource select all");  // kept from the earlier pass

    EXPECT_EQ(translator.GetTranslationType("yy"), TTranlationLanguageFileType::tlftNotAvailable);
    EXPECT_FALSE(translator.IsTranslationAvailable("yy"));
}

TEST_F(LanguageTranslatorTest, CodesMapOntoTheBuiltInResourceNames)
{
    EXPECT_EQ(TLanguageTranslator::GetResourceLanguageFileName("en-ca"), "LNG_EN_CA");
    EXPECT_EQ(TLanguageTranslator::GetResourceLanguageFileName("uk"), "LNG_UK");
    EXPECT_EQ(TLanguageTranslator::GetResourceLanguageName("pt-br"), "PT_BR");

    TFakeWindow window;
    translator.SetLanguage("zz-yy");
    translator.Translate(window);
    EXPECT_EQ(window.Texts[10003], "Browse (zz-yy resource)");
    EXPECT_TRUE(TLanguageTranslator::IsResourceLanguageFileAvailable("ZZ-yy"));
}

TEST_F(LanguageTranslatorTest, TheSearchPathIsTriedInOrderAndTheLastFolderNamesANewFile)
{
    programFolder.Write("nl.lng", "[TfmMain]\n10003 = program\n");
    EXPECT_EQ(translator.GetFileName("nl"), programFolder.Path() + "nl.lng");
    userFolder.Write("nl.lng", "[TfmMain]\n10003 = user\n");
    EXPECT_EQ(translator.GetFileName("nl"), userFolder.Path() + "nl.lng");
    EXPECT_EQ(translator.GetFileName("sv"), programFolder.Path() + "sv.lng");
    EXPECT_EQ(translator.GetFileName("sv", "/tmp/x"), "/tmp/x/sv.lng");
    EXPECT_EQ(translator.GetPathToWrite(), userFolder.Path());

    translator.AddPathInFront(programFolder.Path());
    EXPECT_EQ(translator.PathList(), QStringList({userFolder.Path(), programFolder.Path()}));
}

TEST_F(LanguageTranslatorTest, CodesThatWouldLeaveTheSearchFoldersNameNoFile)
{
    programFolder.Write("secret.lng", "[TfmMain]\n10003 = not for you\n");
    for (const QString code : {"../secret", "a/b", "", "x y", "sv\n"}) {
        EXPECT_TRUE(translator.GetFileName(code, userFolder.Path()).isEmpty()) << code.toStdString();
        EXPECT_FALSE(translator.IsTranslationAvailable(code.isEmpty() ? "." : code));
    }
}

TEST_F(LanguageTranslatorTest, AMissingKeyKeepsThePreviousLanguagesText)
{
    userFolder.Write("de.lng", "[TfmMain]\r\n10003 = Durchsuchen\r\n10011 = Alle &auswählen\r\n");
    userFolder.Write("pl.lng", "[TfmMain]\r\n10011 = Zaznacz &wszystko\r\n");
    TFakeWindow window;
    TTranslatableRegistration registration(translator, window);
    translator.SetLanguage("de");
    translator.SetLanguage("pl");
    EXPECT_EQ(window.Texts[10003], "Durchsuchen");
    EXPECT_EQ(window.Texts[10011], "Zaznacz &wszystko");
    EXPECT_EQ(window.PostTranslateCalls, 3);  // registration, de, pl
}

TEST_F(LanguageTranslatorTest, AWindowWithoutItsOwnSectionGetsTheDefaultSectionOrKeepsItsTexts)
{
    userFolder.Write("es.lng", "10003 = Examinar\n[TfmOther]\n10003 = no\n");
    userFolder.Write("it.lng", "[TfmOther]\n10003 = no\n");
    TFakeWindow window;
    translator.SetLanguage("es");
    translator.Translate(window);
    EXPECT_EQ(window.Texts[10003], "Examinar");

    translator.SetLanguage("it");
    translator.Translate(window);
    EXPECT_EQ(window.Texts[10003], "Examinar");
    EXPECT_EQ(window.PostTranslateCalls, 3);  // es, and it twice: once by SetLanguage, once by hand
}

// Every window of a language pass gets the texts of one parse; the file is
// parsed again only when the language or the file changed.
TEST_F(LanguageTranslatorTest, EachLanguageFileIsParsedOnceUntilItChanges)
{
    userFolder.Write("de.lng", "[TfmMain]\n10003 = Durchsuchen\n[TfmOther]\n10003 = Anderes\n");
    TFakeWindow main, other("TfmOther"), third;
    TTranslatableRegistration registerMain(translator, main), registerOther(translator, other),
        registerThird(translator, third);
    const int before = translator.LoadCount();
    translator.SetLanguage("de");
    EXPECT_EQ(translator.LoadCount(), before + 1);
    EXPECT_EQ(main.Texts[10003], "Durchsuchen");
    EXPECT_EQ(other.Texts[10003], "Anderes");
    translator.Translate(main);
    EXPECT_EQ(translator.LoadCount(), before + 1);

    userFolder.Write("de.lng", "[TfmMain]\n10003 = Neu durchsuchen\n");
    translator.Translate(main);
    EXPECT_EQ(translator.LoadCount(), before + 2);
    EXPECT_EQ(main.Texts[10003], "Neu durchsuchen");
}

TEST_F(LanguageTranslatorTest, ALanguageSwitchTranslatesEveryRegisteredWindowInOrderUntilItUnregisters)
{
    userFolder.Write("fr.lng", "[TfmMain]\n10003 = Parcourir\n[TfmSelfTranslate]\n10003 = Parcourir (éditeur)\n");
    QStringList log;
    TFakeWindow main("TfmMain", &log);
    TFakeWindow editor("TfmSelfTranslate", &log);
    TTranslatableRegistration mainRegistration(translator, main);
    {
        TTranslatableRegistration editorRegistration(translator, editor);
        log.clear();
        translator.SetLanguage("fr");
        EXPECT_EQ(log, QStringList({"TfmMain", "TfmSelfTranslate"}));
        EXPECT_EQ(main.Texts[10003], "Parcourir");
        EXPECT_EQ(editor.Texts[10003], "Parcourir (éditeur)");
    }
    EXPECT_FALSE(translator.IsRegistered(editor));
    log.clear();
    translator.SetLanguage("fr");
    EXPECT_EQ(log, QStringList({"TfmMain"}));
}

TEST_F(LanguageTranslatorTest, TheDefaultLanguageIsTheInstallersThenTheUsersWithOrWithoutCountry)
{
    // Languages none of the built-in files use, so that only these files count.
    userFolder.Write("nl-be.lng", "[TfmMain]\n");
    userFolder.Write("sv.lng", "[TfmMain]\n");
    struct Case {
        QLocale current;
        std::optional<QLocale> installer;
        const char* expected;
    };
    const Case cases[] = {
        {QLocale(QLocale::Dutch, QLocale::Belgium), {}, "nl-be"},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), {}, "default"},
        {QLocale(QLocale::Swedish, QLocale::Finland), {}, "sv"},
        {QLocale(QLocale::Dutch, QLocale::Belgium), QLocale(QLocale::Swedish, QLocale::Sweden), "sv"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Icelandic, QLocale::Iceland), "sv"},
    };
    for (const Case& c : cases) {
        TLanguageTranslator t("Tarnwick", TTranslatorLocales{c.current, c.installer});
        t.AddPathInFront(userFolder.Path());
        EXPECT_EQ(t.GetDefaultAvailableLanguage(), c.expected) << c.current.name().toStdString();
    }
    TLanguageTranslator belgian("Tarnwick", TTranslatorLocales{QLocale(QLocale::Dutch, QLocale::Belgium), {}});
    EXPECT_EQ(belgian.GetDefaultLanguage(), "nl-be");
    EXPECT_EQ(belgian.GetDefaultCountry(), "be");
}

TEST_F(LanguageTranslatorTest, LocaleCaptionsUseTheNativeNames)
{
    const QLocale austrian(QLocale::German, QLocale::Austria);
    const TMyLocaleInfo withCountry = TLanguageTranslator::GetMyLocaleInfo(austrian, true);
    EXPECT_EQ(withCountry.Language, "de");
    EXPECT_EQ(withCountry.Country, "at");
    EXPECT_EQ(withCountry.CountryLanguage, "de-at");
    EXPECT_EQ(withCountry.Caption, "de - Deutsch ( Österreich )");

    // Plain language names, not the regional ones of the locale data.
    const struct {
        QLocale locale;
        bool country;
        const char* caption;
    } cases[] = {
        {QLocale(QLocale::Ukrainian), false, "uk - українська"},
        {QLocale(QLocale::English, QLocale::Canada), true, "en - English ( Canada )"},
        {QLocale(QLocale::English, QLocale::UnitedStates), false, "en - English"},
        {QLocale(QLocale::Spanish, QLocale::Spain), false, "es - español"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), true, "pt - português ( Brasil )"},
        {QLocale(QLocale::Dutch, QLocale::Belgium), false, "nl - Nederlands"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLanguageTranslator::GetMyLocaleInfo(c.locale, c.country).Caption, QString::fromUtf8(c.caption));
}

// The languages built into the program, read without any file on the search path.
class BuiltInLanguagesTest : public ::testing::Test {
protected:
    TLanguageTranslator translator{"Tarnwick", TTranslatorLocales{QLocale(QLocale::English), {}}};

    QString Text(const QString& code, const QString& section, quint16 key)
    {
        translator.SetLanguage(code);
        const auto lines = translator.GetTranslateStrings(section);
        if (lines)
            for (const QString& line : *lines)
                if (TLanguageText::FromLine(line).Key == key)
                    return TLanguageText::FromLine(line).Value;
        return "<missing>";
    }
};

TEST_F(BuiltInLanguagesTest, CodesFindTheirResourceAndAccentsAndCyrillicSurvive)
{
    const struct {
        const char* code;
        const char* section;
        quint16 key;
        const char* text;
    } cases[] = {
        {"en-ca", "TfmMain", 10062, "Cheque #"},
        {"en", "TfmMain", 10062, "Check #"},
        {"uk", "TfmMain", 10003, "Огляд"},
        {"ru", "TfmMain", 10003, "Обзор"},
        {"de", "TfmMain", 10011, "&Alle auswählen"},
        {"es", "TfmMain", 10037, "Añadir/editar traducción..."},
        {"fr", "TfmSelfTranslate", 32013, "Réponse reçue\u00A0:"},  // a no-break space, as French sets it
        {"pl", "TfmMain", 10016, "Źródło"},
        {"pl", "TfmMain", 10027,
         "Plik został wczytany, ale nie znaleziono w nim transakcji bankowych ani transakcji kartami kredytowymi."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translator.GetTranslationType(c.code), TTranlationLanguageFileType::tlftResource) << c.code;
        EXPECT_EQ(Text(c.code, c.section, c.key), QString::fromUtf8(c.text)) << c.code;
    }
}

TEST_F(BuiltInLanguagesTest, EveryBuiltInLanguageCarriesEveryMainWindowKeyWithItsPlaceholders)
{
    // Each key of the main window's section with what its text must keep in
    // every language: its placeholders and its accelerator mark, sorted.
    const auto keysOf = [this](const QString& code) {
        static const QRegularExpression kept("%[0-9ds]|&&?");
        translator.SetLanguage(code);
        QMap<quint16, QStringList> keys;
        for (const QString& line : translator.GetTranslateStrings("TfmMain").value_or(QStringList())) {
            const TLanguageText text = TLanguageText::FromLine(line);
            QStringList marks;
            for (const QRegularExpressionMatch& mark : kept.globalMatch(text.Value))
                marks << mark.captured();
            marks.sort();
            keys[text.Key] = marks;
        }
        return keys;
    };
    const QMap<quint16, QStringList> english = keysOf("en");
    EXPECT_TRUE(english.contains(10003) && english.contains(10211));
    // The marks are found at all: the count message's number, the select-all accelerator.
    EXPECT_EQ(english.value(10028), QStringList{"%d"});
    EXPECT_EQ(english.value(10011), QStringList{"&"});
    for (const QString code : {"de", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
        const QMap<quint16, QStringList> translated = keysOf(code);
        EXPECT_EQ(translated.keys(), english.keys()) << code.toStdString();
        for (auto key = english.cbegin(); key != english.cend(); ++key)
            EXPECT_EQ(translated.value(key.key()), key.value()) << code.toStdString() << " key " << key.key();
    }
}

TEST(TranslatorAccessTest, OneTranslatorPerProcessWithTheNamedFolderInFront)
{
    ResetTranslatorForTests();
    SetTranslatorAppName("Tarnwick");
    TLanguageFolder folder;
    TLanguageTranslator& first = TranslatorWithPath(folder.Path());
    EXPECT_EQ(&first, &Translator());
    EXPECT_EQ(first.AppName(), "Tarnwick");
    EXPECT_EQ(first.GetPathToWrite(), folder.Path());
    TranslatorWithPath(folder.Path());
    EXPECT_EQ(first.PathList().count(folder.Path()), 1);
    ResetTranslatorForTests();
    EXPECT_FALSE(Translator().PathList().contains(folder.Path()));
    ResetTranslatorForTests();
}

}  // namespace
