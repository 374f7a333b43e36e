// The files of the console front end: the command file (-i), the output file
// (-o) and the window settings file. One object of each exists for the whole
// process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/os/file.h"

inline constexpr uint32_t kConPathMax = 260;

class cConfigInputOutput {
public:
    cConfigInputOutput() = default;
    virtual ~cConfigInputOutput();
    cConfigInputOutput(const cConfigInputOutput&) = delete;
    cConfigInputOutput& operator=(const cConfigInputOutput&) = delete;

    virtual bool Open() = 0;
    virtual bool Close();

    // Keeps at most 260 characters; the path flag is left as it is.
    bool SetPath(const char* text);
    void SetPathFlag(bool set) { m_pathSet = set ? 1 : 0; }
    bool HasPath() const { return m_pathSet != 0; }
    const char* GetPath() const { return m_path; }
    int GetLastError() const { return m_lastError; }
    bool IsOpen() const { return m_file.IsOpen(); }
    // The identity of the open file; false when it is not open.
    bool Identify(cFileId* id) const { return FileIdOfOpen(m_file.Descriptor(), id); }
    // The open file's descriptor; -1 when it is not open.
    int Descriptor() const { return m_file.Descriptor(); }

protected:
    // Opens the path with the mode; false when no path is set.
    bool OpenWithMode(int32_t mode);

    uint8_t m_pathSet = 0;
    int32_t m_lastError = 0;
    char m_path[kConPathMax + 1] = {};
    cFile m_file;
};

// Command file: taken one byte at a time from a buffer that is filled with
// one read of the file.
class cConfigInput : public cConfigInputOutput {
public:
    static constexpr uint32_t kBufferSize = 65536;

    bool Open() override;
    bool Close() override;
    // 1 with the next byte, 0 at the end of the file, -1 on a read error (the
    // next call reads the file again).
    int NextByte(char* c)
    {
        if (m_next < m_filled) {
            *c = m_buffer[m_next++];
            return 1;
        }
        return Refill(c);
    }

private:
    int Refill(char* c);

    std::vector<char> m_buffer;
    uint32_t m_next = 0;
    uint32_t m_filled = 0;
};

// Output file: a copy of every line typed and every text shown.
class cConfigOutput : public cConfigInputOutput {
public:
    ~cConfigOutput() override;
    // Created when missing (readable by the owner only). A present file is
    // not emptied yet: what is written is kept in memory until Settle.
    bool Open() override;
    // Written to the file at once (kept in memory before Settle), so that
    // the file holds the text before the screen shows it, whatever ends the
    // program afterwards.
    bool Write(const char* text, uint32_t length);
    // A text that the screen does not show (a line of the command file):
    // written together with the next text, or by Settle.
    void WriteWithNext(const char* text, uint32_t length);
    // Empties the file and writes what was kept; later writes go to the
    // file at once. Writes what waits for the next text when settled already.
    bool Settle();
    // The line of the fatal path, which ends the program: written after what
    // waits for the next text, without memory of the heap. A file not
    // settled yet is closed as it was: the run did not get to know whether
    // it may be emptied.
    void WriteLast(const char* text, uint32_t length);
    // Settles first.
    bool Close() override;
    // Closes the file, dropping what was kept or waits: a file not settled
    // yet stays as it was before the open.
    void Abandon();
    // The last Open made the file, and the identity it was made with.
    bool WasCreated() const { return m_created; }
    const cFileId& CreatedId() const { return m_createdId; }
    // The last Open found a file that begins with the header of a
    // configuration file (of any release, checked or not).
    bool HeldConfiguration() const { return m_heldConfiguration; }

private:
    bool BeginsWithConfigurationHeader();
    bool WriteAll(const char* text, size_t length);

    bool m_keeping = false;
    bool m_created = false;
    cFileId m_createdId;
    bool m_heldConfiguration = false;
    std::string m_kept;
    std::string m_next;
};

// Window settings: columns, rows and the maximised flag of the window.
class cConfigSettings : public cConfigInputOutput {
public:
    // The settings file is opened only inside Load and Save.
    bool Open() override;
    // Writes the default settings.
    bool Close() override;

    // Settings file "config.ini" in the folder "zvk" of the user's
    // configuration folder ($XDG_CONFIG_HOME, else $HOME/.config); the path
    // flag is set when the program path is given and such a folder is known.
    bool SetPathFromProgram(const char* programPath);
    // True and the values set when the file holds valid settings. Otherwise
    // the file's name is deleted (a failure ignored) and nothing is set.
    bool Load(uint16_t* columns, uint16_t* rows, uint8_t* maximised);
    bool Save(int32_t columns, int32_t rows, uint32_t maximised);

    // Reads settings from the text of the file; true when all three values
    // were read and are in range.
    static bool ParseText(const char* text, int32_t* columns, int32_t* rows, uint32_t* maximised);

private:
    int OpenToWrite(cFile& file);

    char m_text[81] = {};
};

// Shared body of operations that only answer false.
bool ConAlwaysFalse(const void* object);
