#include "SessionStartUp.h"

#include "ConversionSession.h"
#include "MyApp.h"
#include "Platform.h"
#include "SessionTexts.h"
#include "SettingsStores.h"
#include "Storage.h"

const QString TSessionStartUp::ProductName = QStringLiteral("Tarnwick");

void TSessionTextsTranslation::Translate(quint16 iKey, const QString& value) { FTexts.Translate(iKey, value); }

void TSessionStartUp::Run(const QDate& today)
{
    SetTranslatorAppName(ProductName);
    InitStorages(ProductName);
    // The addresses come first: a first run reports the installation to one of them.
    MyApp().ApplyAddressOverrides(AppStorage());
    FSettings.emplace(AppStorage());
    if (!AppStorage().ReadProblem().isEmpty())
        FWarning = QStringLiteral("The settings file cannot be read: %1").arg(AppStorage().ReadProblem());
    try {
        FFirstTimeRun = FSettings->MarkInstalled(today);
    } catch (const EStorageError& error) {
        FFirstTimeRun = true;
        if (FWarning.isEmpty())
            FWarning = error.Message();
    }
    FSettings->RestoreLanguage(Translator());

    const QString sharedFolder = CompanyStorage().StorageFolder();
    FSession.ProfilesFolder = Platform::ForceDataFolder(QStringLiteral("CSV Mappings"), sharedFolder);
    FRestored = FSettings->RestoreOptions(FSession.Options(), FSession.ProfilesFolder);
    FSession.SelectedProfile = FRestored.SelectedProfile;
    FSession.SetOpenDialogStart(FRestored.OpenDialogFolder, FRestored.OpenDialogFileName);
    FSession.SetSaveDialogFolder(FRestored.SaveDialogFolder);

    TLanguageTranslator& translator = TranslatorWithPath(Platform::ForceDataFolder(ProductName, sharedFolder));
    FTextsTranslation.emplace(FSession.Texts());
    FTranslation.emplace(translator, *FTextsTranslation);
}

TWindowState TSessionStartUp::RestoreWindow(const TWindowState& current) const
{
    return FSettings ? FSettings->RestoreWindow(current) : current;
}

void TSessionStartUp::Close(const TWindowState& window)
{
    if (!FSettings)
        return;
    TClosingState closing;
    closing.LastSavedPath = FSession.LastSavedPath();
    closing.SelectedProfile = FSession.SelectedProfile;
    closing.Window = window;
    FSettings->StoreAtClose(FSession.Options(), closing);
}
