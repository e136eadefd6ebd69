#pragma once
// Whether a file can serve as a plant's memory image: an existing regular file exactly as large
// as the model's image. Anything else (missing, a folder, a pipe or a device, too short, too
// long) is refused before a job reads it or a page loads it, so nothing is zero-filled and
// nothing is read past the model's memory.

#include <QString>

struct ImageFileCheck {
    enum class Problem { None, Missing, NotRegular, Unreadable, TooShort, TooLong };
    Problem problem = Problem::None;
    qint64 size = 0;     // the file's size, when it is a regular file
    qint64 expected = 0; // the model's image size
    QString error;       // the system's reason when the file cannot be opened

    bool ok() const { return problem == Problem::None; }
};

// The size of model modelId's images: that of its default image in the defaults folder; 0 when
// the model has none.
qint64 modelImageSize(int modelId);

// Checks path against expected bytes (0: any size). The file is opened only when it is a
// regular file, so a pipe cannot block the caller.
ImageFileCheck checkImageFile(const QString &path, qint64 expected);

// The user's message (Italian source text) for a refused file; empty when check is ok.
QString imageFileProblemText(const QString &path, const ImageFileCheck &check);

// Checks a file kept beside the image (its baseline), which a job reads and replaces: it may be
// missing, else it must be a regular file. Nothing is opened, so a pipe cannot block the caller.
ImageFileCheck checkSideFile(const QString &path);
// The user's message for a refused side file; empty when check is ok.
QString sideFileProblemText(const QString &path, const ImageFileCheck &check);
