#pragma once
// The files the program makes for itself (temp.mdb, SETfile, setfile.txt, the partial files of
// backup and export): created exclusively, never through a symbolic link, so that nothing is
// written where nobody chose. A link planted at one of these names is never followed: a new
// file is refused (exclusive creation), and a replacement takes the link's place instead of
// writing into what it points to.

#include <QByteArray>
#include <QString>
#include <optional>

namespace files {

// A file this process created, held open. The file is created with O_CREAT | O_EXCL |
// O_NOFOLLOW: anything already at the path, a dangling link included, makes create() fail.
class OwnFile {
public:
    // Nothing when the file cannot be created; *error then holds the reason.
    static std::optional<OwnFile> create(const QString& path, QString* error = nullptr);
    OwnFile(OwnFile&& other) noexcept;
    OwnFile& operator=(OwnFile&&) = delete;
    OwnFile(const OwnFile&) = delete;
    ~OwnFile();

    int handle() const { return fd_; }
    QString path() const { return path_; }
    bool write(const QByteArray& bytes);
    // Forces what was written onto the disk.
    bool sync();
    // True while the path still names this very file (not a link, not another file put in its
    // place meanwhile).
    bool stillAtPath() const;
    void close();

private:
    OwnFile(int fd, const QString& path) : fd_(fd), path_(path) {}
    int fd_ = -1;
    QString path_;
};

// Writes bytes as the whole content of path: a new file of ours beside it is written, forced to
// disk and renamed over path. A link at path is replaced by the file, never followed; a failure
// leaves what was at path as it was. False with the reason in *error.
bool replaceContents(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies the file `from` into a new file `to` of ours (see OwnFile), forced to disk. False, with
// nothing left at `to`, when it fails.
bool copyToNewFile(const QString& from, const QString& to, QString* error = nullptr);

// Renames from over to in one step (a link at `to` is replaced, not followed).
bool renameOver(const QString& from, const QString& to);

// The real path of a file reached through links; a path that does not exist yet comes back
// absolute and clean.
QString realPath(const QString& path);

// A name beside target for a partial file of ours, hidden: ".<name>.skilltest-<12 hex>.part".
QString partFileName(const QString& target);
// Removes the partial files of that naming in folder (left by a run that was killed while it
// wrote one); returns how many went.
int removeLeftoverParts(const QString& folder);

}  // namespace files
