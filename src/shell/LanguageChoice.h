#pragma once

#include "LanguageMenu.h"
#include "TranslationUpload.h"

#include <QString>

// The "Language" menu's commands, over the process's translator, the
// per-product settings and the identity's upload address.
namespace LanguageChoice {

// What the menu shows when it opens: the installed locales' languages that
// have a translation, and whether the current one can be submitted.
TLanguageMenuModel Menu();

// The user picked a language: switches to it and stores it in "language"
// when it is not the current one; says whether it did.
bool Choose(const QString& code);

// "Submit selected translation": sends the current language's file.
TTranslationUploadResult SubmitSelected();

}  // namespace LanguageChoice
