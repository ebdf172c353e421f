#include "LanguageChoice.h"

#include "LanguageTranslator.h"
#include "MyApp.h"
#include "SessionSettings.h"
#include "SettingsStores.h"
#include "SystemLocales.h"

namespace LanguageChoice {

TLanguageMenuModel Menu()
{
    return TLanguageMenuModel::Build(Translator(), SystemLocales::InstalledLocales(),
                                     !MyApp().TranslationUploadURL.isEmpty());
}

bool Choose(const QString& code)
{
    if (!TLanguageMenuModel::Choose(Translator(), code))
        return false;
    TSessionSettings(AppStorage()).StoreLanguage(code);
    return true;
}

TTranslationUploadResult SubmitSelected()
{
    const TLanguageTranslator& translator = Translator();
    return UploadTranslation(QUrl(MyApp().TranslationUploadURL), MyApp().Name, MyApp().Version,
                             translator.Language(), translator.GetFileName(translator.Language()));
}

}  // namespace LanguageChoice
