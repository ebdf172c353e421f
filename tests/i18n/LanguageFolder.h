#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

// A temporary folder of language files that a test writes.
class TLanguageFolder {
public:
    // The folder, ending with "/".
    QString Path() const { return FDir.path() + '/'; }

    void Write(const QString& fileName, const QByteArray& bytes) const
    {
        QFile file(Path() + fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + fileName.toStdString());
    }

private:
    QTemporaryDir FDir;
};
