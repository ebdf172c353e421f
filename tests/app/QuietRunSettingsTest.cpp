// A quiet run takes its options from the settings files of the user's home.
#include "RecognitionStateGuard.h"
#include "LanguageTranslator.h"
#include "PdfFixture.h"
#include "StatementLayouts.h"
#include "QuietConversion.h"
#include "Storage.h"
#include "TempHome.h"

#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QByteArray Utf8Mark = "\xEF\xBB\xBF";

class QuietRunSettings : public ::testing::Test {
protected:
    TTempHome home;
    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};

    void SetUp() override
    {
        ResetTranslatorForTests();
        PdfFixture doc;
        StatementLayouts::Print(doc, StatementLayouts::OnePaymentInMarch2024);
        doc.Save(Statement());
    }
    void TearDown() override { ResetTranslatorForTests(); }

    QString Statement() const { return home.Home() + "statement.pdf"; }
    QString Output() const { return home.Home() + "out.qif"; }
    QString NewFile() const { return home.ConfigHome() + "Ostlen/Tarnwick.ini"; }
    QString LegacyFile() const { return home.ConfigHome() + "Tarnwick.ini"; }

    int Run(QStringList args)
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        char program[] = "tarnwick";
        char* argv[] = {program, nullptr};
        int argc = 1;
        args << Statement() << Output();
        const int status = RunQuietConversion(argc, argv, args, outStream, errStream);
        EXPECT_EQ(err, "");
        return status;
    }
};

TEST_F(QuietRunSettings, TheStoredTargetDecidesAndTheOlderFileWinsWhenItExists)
{
    const struct {
        const char* newFile;     // nullptr: no file
        const char* legacyFile;
        QStringList options;
        bool utf8Mark;           // YNAB files are UTF-8 with a byte-order mark
    } cases[] = {
        {nullptr, nullptr, {}, false},
        {"[main]\nFileTarget=YNAB\n", nullptr, {}, true},
        {"[main]\nFileTarget=Quicken 2017 for PC\n", "[main]\nFileTarget=YNAB\n", {}, true},
        {"[main]\nFileTarget=YNAB\n", "[main]\nFileTarget=Quicken 2017 for PC\n", {}, false},
        {"[main]\nFileTarget=YNAB\n", nullptr, {"--target", "Quicken 2017 for PC"}, false},
    };
    for (const auto& c : cases) {
        QFile::remove(NewFile());
        QFile::remove(LegacyFile());
        QFile::remove(Output());
        if (c.newFile)
            TTempHome::WriteFile(NewFile(), c.newFile);
        if (c.legacyFile)
            TTempHome::WriteFile(LegacyFile(), c.legacyFile);
        SCOPED_TRACE(std::string(c.newFile ? c.newFile : "-") + " / " + (c.legacyFile ? c.legacyFile : "-"));
        EXPECT_EQ(Run(c.options), 0);
        const QByteArray written = TTempHome::ReadFile(Output());
        EXPECT_TRUE(written.contains("-12.50"));
        EXPECT_EQ(written.startsWith(Utf8Mark), c.utf8Mark);
    }
}

TEST_F(QuietRunSettings, AQuietRunWritesNothingButTheFirstRunMark)
{
    TTempHome::WriteFile(NewFile(), "[main]\nFileTarget=YNAB\n");
    EXPECT_EQ(Run({"--account-name", "Travel"}), 0);
    TStorage written;
    written.AssignFile(NewFile());
    bool isNumber = false;
    EXPECT_GT(written.ReadString("installed", "").toInt(&isNumber), 40000);
    EXPECT_TRUE(isNumber);
    const QByteArray afterFirstRun = TTempHome::ReadFile(NewFile());
    EXPECT_TRUE(afterFirstRun.startsWith("[main]\nFileTarget=YNAB\ninstalled="));
    EXPECT_EQ(afterFirstRun.count('\n'), 3);

    EXPECT_EQ(Run({"--account-name", "Savings"}), 0);
    EXPECT_EQ(TTempHome::ReadFile(NewFile()), afterFirstRun);
}

TEST_F(QuietRunSettings, TheProgramReadsTheSettingsOfTheHomeItIsGiven)
{
    TTempHome::WriteFile(NewFile(), "[main]\nFileTarget=YNAB\n");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.Home());
    environment.insert("XDG_CONFIG_HOME", home.ConfigHome());
    program.setProcessEnvironment(environment);
    program.start(TARNWICK_PROGRAM, {Statement(), Output()});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(TTempHome::ReadFile(Output()).startsWith(Utf8Mark));
}

}  // namespace
