#include "LanguageMenu.h"

#include "LanguageFolder.h"
#include "LanguageTranslator.h"

#include <gtest/gtest.h>

namespace {

class LanguageMenuTest : public ::testing::Test {
protected:
    TLanguageFolder folder;
    TLanguageTranslator translator{"Tarnwick", TTranslatorLocales{QLocale(QLocale::Dutch, QLocale::Netherlands), {}}};

    // Languages none of the built-in files use, so that only these files count.
    void SetUp() override
    {
        translator.AddPathInFront(folder.Path());
        folder.Write("nl.lng", "[TfmMain]\n");
        folder.Write("nl-be.lng", "[TfmMain]\n");
        folder.Write("sv.lng", "[TfmMain]\n");
    }

    static QStringList Codes(const TLanguageMenuModel& model)
    {
        QStringList codes;
        for (const TLanguageMenuItem& item : model.Languages)
            codes << item.Code + (item.Checked ? " (checked)" : "");
        return codes;
    }
};

TEST_F(LanguageMenuTest, EachTranslatedLanguageOnceSortedByCaptionWithTheCurrentOneChecked)
{
    const QList<QLocale> installed = {
        QLocale(QLocale::Swedish, QLocale::Sweden),   QLocale(QLocale::Dutch, QLocale::Belgium),
        QLocale(QLocale::Japanese, QLocale::Japan),   QLocale(QLocale::Dutch, QLocale::Netherlands),
        QLocale(QLocale::Dutch, QLocale::Suriname),   QLocale(QLocale::Swedish, QLocale::Finland),
    };
    translator.SetLanguage("NL-be");
    const TLanguageMenuModel model = TLanguageMenuModel::Build(translator, installed, true);
    EXPECT_EQ(Codes(model), QStringList({"nl", "nl-be (checked)", "sv"}));
    ASSERT_EQ(model.Languages.size(), 3);
    EXPECT_EQ(model.Languages.at(1).Caption, "nl - Nederlands ( België )");
    EXPECT_TRUE(model.SubmitEnabled);
}

TEST_F(LanguageMenuTest, SubmittingNeedsALanguageFromAFileAndAnUploadAddress)
{
    const QList<QLocale> installed = {QLocale(QLocale::Dutch, QLocale::Netherlands)};
    const struct {
        const char* language;
        bool uploadOn;
        bool enabled;
    } cases[] = {{"nl", true, true}, {"nl", false, false}, {"zz", true, false}, {"default", true, false}};
    for (const auto& c : cases) {
        translator.SetLanguage(c.language);
        EXPECT_EQ(TLanguageMenuModel::Build(translator, installed, c.uploadOn).SubmitEnabled, c.enabled)
            << c.language << c.uploadOn;
    }
}

TEST_F(LanguageMenuTest, ChoosingAnotherLanguageSwitchesChoosingTheCurrentOneDoesNot)
{
    translator.SetLanguage("nl");
    EXPECT_FALSE(TLanguageMenuModel::Choose(translator, "NL"));
    EXPECT_EQ(translator.Language(), "nl");
    EXPECT_TRUE(TLanguageMenuModel::Choose(translator, "sv"));
    EXPECT_EQ(translator.Language(), "sv");
}

}  // namespace
