#include "LanguageMenu.h"

#include "LanguageTranslator.h"

#include <QSet>

#include <algorithm>

TLanguageMenuModel TLanguageMenuModel::Build(const TLanguageTranslator& translator,
                                             const QList<QLocale>& installedLocales, bool uploadSwitchedOn)
{
    TLanguageMenuModel model;
    QSet<QString> captions;
    for (const QLocale& locale : installedLocales) {
        TMyLocaleInfo info = TLanguageTranslator::GetMyLocaleInfo(locale, true);
        if (!translator.IsTranslationAvailable(info.CountryLanguage)) {
            info = TLanguageTranslator::GetMyLocaleInfo(locale, false);
            if (!translator.IsTranslationAvailable(info.CountryLanguage))
                continue;
        }
        if (captions.contains(info.Caption))
            continue;
        captions.insert(info.Caption);
        const bool current = info.CountryLanguage.compare(translator.Language(), Qt::CaseInsensitive) == 0;
        model.Languages.append(TLanguageMenuItem{info.Caption, info.CountryLanguage, current});
    }
    std::sort(model.Languages.begin(), model.Languages.end(), [](const auto& a, const auto& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
    model.SubmitEnabled =
        uploadSwitchedOn && translator.GetTranslationType() == TTranlationLanguageFileType::tlftFile;
    return model;
}

bool TLanguageMenuModel::Choose(TLanguageTranslator& translator, const QString& code)
{
    if (code.compare(translator.Language(), Qt::CaseInsensitive) == 0)
        return false;
    translator.SetLanguage(code);
    return true;
}
