#pragma once

#include "TextTools.h"

#include <QString>
#include <QStringList>

// Matches texts against keyword vocabularies.
//
// A vocabulary is one text in comma-list form, such as "DATE","DATUM","POST":
// entries are split at commas; an entry that begins with a double quote runs to
// the next single double quote (two quotes in a row stand for one quote, and a
// comma inside the quotes belongs to the entry); two commas in a row or a comma
// at the end give an empty entry, which never matches. Entries are compared in
// upper case with every space removed, so POST DATE matches "Post Date" and
// "POSTDATE".
//
// Comparison modes: exact (the prepared text equals an entry), starts-with (the
// prepared text begins with an entry) or contains (the default). Exact wins when
// both flags are set. ExtraValue, when not empty, is one more entry, upper-cased
// with its spaces kept, tried after the vocabulary's own entries.
//
// Each vocabulary text is parsed once per thread and kept for the life of the
// thread; the few dozen vocabularies of the statement parser are matched against
// every text element of every page.
class TMatchHelper {
public:
    // Whether s matches an entry. Before comparing, s loses the characters
    // ( ) : / $ € £ ¥ Â ™ ® * & \ | . = #, "payment s" (any case) becomes
    // "payment_s" so that PAYMENT SUMMARY does not read as PAYMENTS, spaces go
    // and the rest is upper-cased.
    static bool Match(const QString& s, const QString& MatchesAsString, bool HasToBeExact = false,
                      bool HastoStartWith = false, const QString& ExtraValue = QString());

    // The position in `list` of the first candidate that an entry matches, trying
    // every candidate for the first entry, then for the second, and so on (entry
    // order decides); -1 when none matches. Candidates are upper-cased and lose
    // their spaces but keep their punctuation. Candidates whose upper-cased text
    // is in ExcludeList (ignoring case) are skipped; a matched candidate's
    // upper-cased text is added to ExcludeList unless `dry` is set.
    static int MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact = false,
                         bool HastoStartWith = false, const QString& ExtraValue = QString(),
                         QStringList* ExcludeList = nullptr, bool dry = false);

    // The entries of a vocabulary in comma-list form, upper-cased, spaces removed,
    // in order (parsed once, cached). The reference stays valid for the life of
    // the calling thread.
    static const QStringList& Entries(const QString& MatchesAsString);

    // The ASCII signs Match removes from a text before comparing (it removes
    // blanks too, once "payment s" is kept apart).
    static constexpr TextTools::TCharMask RemovedSigns = TextTools::TCharMask::Of("():/$*&\\|.=#");
};
