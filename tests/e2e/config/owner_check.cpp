// owner_check SCR: starts the screensaver SCR (a Windows path) as the screen saver settings
// do, once for each case below, and checks that its Config window is a top-level window at
// (100, 100) of 200 x 110 pixels, owned by the window that the command line names where that
// window exists and by none otherwise. Prints what differs and ends with status 1 when
// anything does.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr DWORD kWaitMilliseconds = 20000;
constexpr DWORD kPollMilliseconds = 50;
constexpr RECT kFrame{100, 100, 300, 210};

enum class Owner { kMine, kNone };

struct Case {
  const wchar_t* arguments;  // %ls: a window's number
  bool names_a_window;       // else the number of a window that is gone
  Owner owner;
};

constexpr Case kCases[] = {
    {L"/c:%ls", true, Owner::kMine},
    {L"/c %ls", true, Owner::kMine},
    {L"/C:%ls", true, Owner::kMine},
    {L"/c:%ls", false, Owner::kNone},
    {L"/c %ls", false, Owner::kNone},
    {L"/c", true, Owner::kNone},
};

void pump_messages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

HWND make_window() {
  return CreateWindowExW(0, L"STATIC", L"settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300,
                         200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The top-level window titled "Config" of process `process_id`, once it shows.
HWND wait_for_config(DWORD process_id) {
  for (DWORD waited = 0; waited < kWaitMilliseconds; waited += kPollMilliseconds) {
    // The screensaver talks to its owner, whose messages this thread must answer meanwhile.
    pump_messages();
    for (HWND window = FindWindowW(nullptr, L"Config"); window != nullptr;
         window = FindWindowExW(nullptr, window, nullptr, L"Config")) {
      DWORD owner_process = 0;
      GetWindowThreadProcessId(window, &owner_process);
      if (owner_process == process_id && IsWindowVisible(window)) return window;
    }
    Sleep(kPollMilliseconds);
  }
  return nullptr;
}

// The window's differences from an owned top-level window at kFrame; empty when none.
std::wstring differences_of(HWND config, HWND expected_owner) {
  std::wstring differences;
  wchar_t text[96];
  const HWND owner = GetWindow(config, GW_OWNER);
  if (owner != expected_owner) {
    std::swprintf(text, 96, L"owner %p, not %p; ", static_cast<void*>(owner),
                  static_cast<void*>(expected_owner));
    differences += text;
  }
  if (GetAncestor(config, GA_PARENT) != GetDesktopWindow()) differences += L"not top-level; ";
  RECT frame{};
  GetWindowRect(config, &frame);
  if (!EqualRect(&frame, &kFrame)) {
    std::swprintf(text, 96, L"frame %ld,%ld to %ld,%ld; ", frame.left, frame.top, frame.right,
                  frame.bottom);
    differences += text;
  }
  return differences;
}

// Waits for the process to end after its window was told to close; false, after ending it,
// when it does not.
bool ends_with_zero(HANDLE process) {
  for (DWORD waited = 0; WaitForSingleObject(process, kPollMilliseconds) == WAIT_TIMEOUT;
       waited += kPollMilliseconds) {
    pump_messages();
    if (waited > kWaitMilliseconds) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, INFINITE);
      return false;
    }
  }
  DWORD status = 1;
  GetExitCodeProcess(process, &status);
  return status == 0;
}

// The case's differences from what it expects, empty when there are none.
std::wstring check(const std::wstring& scr, const Case& c) {
  const HWND mine = make_window();
  HWND named = mine;
  if (!c.names_a_window) {
    named = make_window();
    DestroyWindow(named);
  }
  wchar_t number[32];
  std::swprintf(number, 32, L"%llu",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(named)));
  wchar_t arguments[64];
  std::swprintf(arguments, 64, c.arguments, number);
  std::wstring command = L"\"" + scr + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring differences;
  if (!CreateProcessW(scr.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    differences = L"cannot start " + scr;
  } else {
    const HWND config = wait_for_config(process.dwProcessId);
    if (config == nullptr) {
      differences = L"no Config window; ";
    } else {
      differences = differences_of(config, c.owner == Owner::kMine ? mine : nullptr);
      PostMessageW(config, WM_CLOSE, 0, 0);
    }
    if (!ends_with_zero(process.hProcess)) differences += L"no end with status 0";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DestroyWindow(mine);
  return differences;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: owner_check SCR\n", stderr);
    return 2;
  }
  int failures = 0;
  for (const Case& c : kCases) {
    const std::wstring differences = check(argv[1], c);
    if (differences.empty()) continue;
    ++failures;
    std::fwprintf(stderr, L"case %ls (%ls): %ls\n", c.arguments,
                  c.names_a_window ? L"a window" : L"no window", differences.c_str());
  }
  return failures == 0 ? 0 : 1;
}
