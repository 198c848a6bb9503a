#pragma once
// The one way a file is written in this program: under a temporary name beside its target
// ("<target>.tmp<pid>", on the target's file system) and put in the target's place in one rename
// once it is whole, so that a failed or stopped write leaves an earlier file of that name as it was
// and nothing beside it. A part left by a killed process carries another number and never stands
// in the way; one of this process is simply written over.
//
// Paths are UTF-8. Failures keep the system's error number, told to the user in Japanese.
#include <cstdint>
#include <string>
#include <string_view>

class CTargetFile {
public:
    explicit CTargetFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~CTargetFile();
    CTargetFile(const CTargetFile&) = delete;
    CTargetFile& operator=(const CTargetFile&) = delete;

    // The name the file is written under; a writer of its own (a printer, a CAD library) may open
    // it by this name after Create.
    const std::string& TempPath() const { return m_temp; }

    // Creates the temporary file, or empties one left by this process; false when the folder
    // takes no file (missing, not a folder, not writable) or the target's name is a folder's.
    bool Create();
    // Appends, or writes at an offset; false on the first failure (a full disk), after which
    // nothing more is written.
    bool Write(std::string_view bytes);
    bool WriteAt(uint64_t offset, std::string_view bytes);
    // Records a failure that a writer of its own found, by its error number (0: not known).
    void Fail(int error);
    // Puts the whole file to disk and renames it over the target, keeping an existing target's
    // permissions; false (and the temporary file gone) when any step failed.
    bool Commit();
    // Closes and removes the temporary file; harmless when there is none.
    void Discard();

    bool Failed() const { return m_failed; }
    int Error() const { return m_error; }
    // 「「<target>」を書き込めません。<reason>」 for the failure so far.
    std::wstring Message() const;

private:
    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    uint64_t m_size = 0;
    int m_error = 0;
    bool m_failed = false;
    bool m_created = false;
};

// Whether a file can be written at the target: tried by creating and removing its temporary file,
// so that a long output is refused before it starts. False with CTargetFile's message.
bool CheckTargetWritable(const std::string& target, std::wstring* message = nullptr);

// 「「<target>」を書き込めません。<reason>」 for a system error number (0: the reason is unknown).
std::wstring TargetWriteMessage(const std::string& target, int error);
// The reason alone, in Japanese.
std::wstring WriteFailureReason(int error);
