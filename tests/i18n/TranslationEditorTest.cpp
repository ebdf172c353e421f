#include "TranslationEditor.h"

#include "LanguageFolder.h"
#include "SectionReader.h"

#include <QFile>
#include <QMap>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace TranslationEditor;

TTranslationRow Section(const QString& name) { return {true, name, {}, {}, {}}; }
TTranslationRow Text(const QString& section, const QString& key, const QString& text, const QString& base)
{
    return {false, section, key, text, base};
}

const QStringList EnglishBase{
    "[credits]", "1 = Tarnwick contributors",
    "",
    "[TfmMain]", "10003 = Browse", "10011 = Select &All", "10015 = Transactions",
    "[TfmSelfUpdate]", "31005 = Later",
};

TEST(TranslationEditorTest, ANewTranslationStartsFromTheBaseLanguage)
{
    const QList<TTranslationRow> rows = BuildRows({}, EnglishBase);
    const QList<TTranslationRow> expected{
        Section("credits"),
        Text("credits", "1", "Tarnwick contributors", "Tarnwick contributors"),
        Section("TfmMain"),
        Text("TfmMain", "10003", "Browse", "Browse"),
        Text("TfmMain", "10011", "Select &All", "Select &All"),
        Text("TfmMain", "10015", "Transactions", "Transactions"),
        Section("TfmSelfUpdate"),
        Text("TfmSelfUpdate", "31005", "Later", "Later"),
    };
    EXPECT_EQ(rows, expected);
    // A file with section lines only has no texts either.
    EXPECT_EQ(BuildRows({"[TfmMain]", "", "[credits]"}, EnglishBase), expected);
}

TEST(TranslationEditorTest, AnExistingTranslationKeepsItsTextsAndGetsTheKeysItLacks)
{
    const QStringList polish{
        "[TFMMAIN]", "10011 = Zaznacz &wszystko", "10003=Przeglądaj", "99999 = tylko tutaj", "a line without a key",
        "[credits]", "1 = Tłumacz",
    };
    const QList<TTranslationRow> expected{
        Section("TFMMAIN"),
        Text("TFMMAIN", "10011", "Zaznacz &wszystko", "Select &All"),  // sections match without regard to case
        Text("TFMMAIN", "10003", "Przeglądaj", "Browse"),
        Text("TFMMAIN", "99999", "tylko tutaj", ""),                    // the base has no such key
        Text("TfmMain", "10015", "Transactions", "Transactions"),        // missing: added to its section
        Section("credits"),
        Text("credits", "1", "Tłumacz", "Tarnwick contributors"),
        Section("TfmSelfUpdate"),                                         // a missing section comes at the end
        Text("TfmSelfUpdate", "31005", "Later", "Later"),
    };
    EXPECT_EQ(BuildRows(polish, EnglishBase), expected);
}

TEST(TranslationEditorTest, SavedFileIsUtf8ThatTheTranslatorReadsBack)
{
    TLanguageFolder folder;
    const QString file = folder.Path() + "xx.lng";
    QList<TTranslationRow> rows = BuildRows({}, EnglishBase);
    rows[3].Text = QString::fromUtf8("Durchsuchen ä ñ ł");
    rows[4].Text = QString::fromUtf8("Выбрать &все\nстроки [все]");  // a line break and brackets cannot stay
    rows[5].Text = QString::fromUtf8("Транзакції");
    ASSERT_EQ(Save(rows, file), "");

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("[credits]\r\n1 = Tarnwick contributors\r\n\r\n[TfmMain]\r\n"));
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("10003 = Durchsuchen ä ñ ł\r\n").toUtf8()));

    TLanguageTranslator translator("Tarnwick", {QLocale::c(), std::nullopt});
    translator.AddPathInFront(folder.Path());
    translator.SetLanguage("xx");
    TSectionReader main("TfmMain");
    translator.Translate(main);
    const QMap<quint16, QString> expected{
        {10003, QString::fromUtf8("Durchsuchen ä ñ ł")},
        {10011, QString::fromUtf8("Выбрать &все строки (все)")},
        {10015, QString::fromUtf8("Транзакції")},
    };
    EXPECT_EQ(main.Texts, expected);
    translator.RemoveForm(main);
}

TEST(TranslationEditorTest, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    TLanguageFolder folder;
    const QString file = folder.Path() + "missing folder/xx.lng";
    EXPECT_NE(Save(BuildRows({}, EnglishBase), file), "");
    EXPECT_FALSE(QFile::exists(file));
}

TEST(TranslationEditorTest, OffersTheBuiltInLanguagesAndTheFilesOnTheSearchPath)
{
    TLanguageFolder folder;
    folder.Write("eo.lng", "[TfmMain]\r\n10003 = Foliumi\r\n");
    folder.Write("DE.lng", "[TfmMain]\r\n10003 = Durchsuchen\r\n");  // the built-in German's code: listed once
    folder.Write("not a code.lng", "[TfmMain]\r\n");
    TLanguageTranslator translator("Tarnwick", {QLocale::c(), std::nullopt});
    translator.AddPathInFront(folder.Path());

    const QList<TTranslationLanguage> languages = AvailableTranslations(translator);
    QStringList codes;
    for (const TTranslationLanguage& language : languages)
        codes << language.Code;
    for (const char* code : {"de", "en", "en-ca", "eo", "pl", "ru", "uk", "zz", "zz-yy"})
        EXPECT_EQ(codes.count(code), 1) << code;
    EXPECT_FALSE(codes.contains("not a code"));
    EXPECT_TRUE(languages.contains(TTranslationLanguage{"en-ca", "en - English ( Canada )"}));
    EXPECT_TRUE(languages.contains(TTranslationLanguage{"zz", "zz"}));  // unknown to the locale data
    EXPECT_TRUE(std::is_sorted(languages.cbegin(), languages.cend(), [](const auto& a, const auto& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    }));

    const QList<TTranslationLanguage> all = AllLanguages();
    EXPECT_TRUE(all.contains(TTranslationLanguage{"de", "de - Deutsch"}));
    EXPECT_TRUE(all.contains(TTranslationLanguage{"uk", QString::fromUtf8("uk - українська")}));
    EXPECT_EQ(std::count_if(all.cbegin(), all.cend(), [](const auto& l) { return l.Code == "en"; }), 1);
}

TEST(TranslationEditorTest, TextsFollowTheCurrentLanguage)
{
    TLanguageTranslator translator("Tarnwick", {QLocale::c(), std::nullopt});
    EXPECT_EQ(TTranslationEditorTexts::Current(translator).Text(TTranslationEditorTexts::SaveButton), "&Save");
    translator.SetLanguage("de");
    const TTranslationEditorTexts german = TTranslationEditorTexts::Current(translator);
    EXPECT_EQ(german.Text(TTranslationEditorTexts::SaveButton), "&Speichern");
    EXPECT_EQ(german.Text(TTranslationEditorTexts::ReceivedResponse), "Antwort des Servers:");
    EXPECT_FALSE(translator.IsRegistered(german));
}

}  // namespace
