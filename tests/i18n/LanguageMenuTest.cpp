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
    const TLanguageMenuModel model = TLanguageMenuModel::Build(translator, installed);
    EXPECT_EQ(Codes(model), QStringList({"nl", "nl-be (checked)", "sv"}));
    ASSERT_EQ(model.Languages.size(), 3);
    EXPECT_EQ(model.Languages.at(1).Caption, "nl - Nederlands ( België )");
    EXPECT_TRUE(model.SubmitEnabled);
}

TEST_F(LanguageMenuTest, SubmittingNeedsALanguageFromAFile)
{
    const QList<QLocale> installed = {QLocale(QLocale::Dutch, QLocale::Netherlands)};
    for (const auto& [language, enabled] : {std::pair{"nl", true}, {"zz", false}, {"default", false}}) {
        translator.SetLanguage(language);
        EXPECT_EQ(TLanguageMenuModel::Build(translator, installed).SubmitEnabled, enabled) << language;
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
