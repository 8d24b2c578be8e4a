// send_chars FIELD CODE...: selects the whole text of the FIELD-th edit field (from 0, in the
// order of creation) of the window titled "Config", then sends each UTF-16 code unit CODE
// (hexadecimal) to it as WM_CHAR, as a keyboard or an input method would. Ends with status 1
// when there is no such field.
#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

struct Search {
  int wanted;
  int seen = 0;
  HWND found = nullptr;
};

BOOL CALLBACK take_edit_field(HWND child, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  wchar_t class_name[16] = {};
  GetClassNameW(child, class_name, 16);
  if (_wcsicmp(class_name, L"Edit") != 0) return TRUE;
  if (search.seen++ != search.wanted) return TRUE;
  search.found = child;
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 1;
  const HWND config = FindWindowW(nullptr, L"Config");
  if (config == nullptr) return 1;
  Search search{static_cast<int>(std::wcstol(argv[1], nullptr, 10))};
  EnumChildWindows(config, take_edit_field, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  SendMessageW(search.found, EM_SETSEL, 0, -1);
  for (int i = 2; i < argc; ++i)
    SendMessageW(search.found, WM_CHAR, static_cast<WPARAM>(std::wcstoul(argv[i], nullptr, 16)), 1);
  return 0;
}
