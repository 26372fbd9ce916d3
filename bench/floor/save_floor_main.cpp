// pg_save_floor: the system calls of one save of the usage history, and
// nothing of the program: the folder made when missing (SHCreateDirectoryExA),
// a temporary file written, flushed and closed, moved over the file
// (MoveFileExA, replacing), a left-over file deleted. After each step of the
// first save, and after SAVES saves in all, it prints the process's kernel
// handles (from the system's handle list, as the end-to-end driver counts
// them) and the ones that are new since the step before, with their type and
// name: a soak beside the program can tell a handle of Wine's own from ours.
//
//   pg_save_floor FOLDER [SAVES]
#include <windows.h>
// after windows.h, which they need
#include <shlobj.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entry {
    ULONG ownerPid;
    BYTE type;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};

using QuerySystem = NTSTATUS(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
using QueryObject = NTSTATUS(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

std::string Narrow(const UNICODE_STRING& u) {
    std::string s;
    for (USHORT i = 0; i < u.Length / 2; ++i)
        s += u.Buffer[i] < 128 ? static_cast<char>(u.Buffer[i]) : '?';
    return s;
}

// Handle value -> "Type name" of every handle this process holds.
std::map<USHORT, std::string> Handles() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const auto system = reinterpret_cast<QuerySystem>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation")));
    const auto object = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryObject")));
    std::map<USHORT, std::string> out;
    if (!system || !object)
        return out;
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        ULONG need = 0;
        const NTSTATUS st = system(16, buf.data(), static_cast<ULONG>(buf.size()), &need);
        if (st == static_cast<NTSTATUS>(0xC0000004L)) {
            buf.resize(std::max<size_t>(buf.size() * 2, need + 4096));
            continue;
        }
        if (st != 0)
            return out;
        break;
    }
    ULONG count = 0;
    std::copy_n(buf.data(), sizeof count, reinterpret_cast<unsigned char*>(&count));
    const auto* entries = reinterpret_cast<const Entry*>(buf.data() + sizeof(void*));
    for (ULONG i = 0; i < count; ++i) {
        if (entries[i].ownerPid != GetCurrentProcessId())
            continue;
        const HANDLE h = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(entries[i].value));
        alignas(8) unsigned char info[2048];
        std::string text;
        if (object(h, 2, info, sizeof info, nullptr) == 0) // the type's name
            text = Narrow(*reinterpret_cast<const UNICODE_STRING*>(info));
        if (object(h, 1, info, sizeof info, nullptr) == 0) // the object's name
            text += " " + Narrow(*reinterpret_cast<const UNICODE_STRING*>(info));
        out[entries[i].value] = text;
    }
    return out;
}

std::map<USHORT, std::string> gLast;

void Report(const char* step) {
    const std::map<USHORT, std::string> now = Handles();
    std::printf("%-34s %zu handles\n", step, now.size());
    for (const auto& [value, text] : now)
        if (gLast.find(value) == gLast.end() || gLast[value] != text)
            std::printf("    new 0x%x %s\n", value, text.c_str());
    gLast = now;
}

bool WriteTemporary(const std::string& path, int round) {
    const HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    const std::string text =
        "date,adapter,description,received,sent\r\n2027-01-02,{LAN},Ethernet," +
        std::to_string(round) + ",0\r\n";
    DWORD put = 0;
    const bool ok = WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &put, nullptr) &&
                    FlushFileBuffers(f);
    CloseHandle(f);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pg_save_floor FOLDER [SAVES]\n");
        return 1;
    }
    const std::string folder = argv[1];
    const int saves = argc > 2 ? std::atoi(argv[2]) : 100;
    const std::string path = folder + "\\usage.csv", temporary = path + ".tmp";
    Report("start");
    for (int round = 0; round < saves; ++round) {
        const bool first = round < 2;
        SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
        if (first)
            Report("SHCreateDirectoryExA");
        if (!WriteTemporary(temporary, round))
            return 3;
        if (first)
            Report("temporary written and closed");
        if (!MoveFileExA(temporary.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 3;
        if (first)
            Report("MoveFileExA over the file");
        DeleteFileA((path + ".pending").c_str());
        if (first)
            Report("DeleteFileA of a missing file");
    }
    char line[64];
    std::snprintf(line, sizeof line, "after %d saves", saves);
    Report(line);
    return 0;
}
