#pragma once

#include "LanguageTranslator.h"

#include <QMap>
#include <QString>

// Takes every text of one section, as a window does.
class TSectionReader : public ITranslatable {
public:
    explicit TSectionReader(QString section) : FSection(std::move(section)) {}
    QMap<quint16, QString> Texts;
    void Translate(quint16 iKey, const QString& value) override { Texts[iKey] = value; }
    void PostTranslate() override {}
    QString GetTranslateSectionName() const override { return FSection; }

private:
    QString FSection;
};
