// x_resources PID: what the X server holds for the connections of process PID, as the
// X-Resource extension counts it: one line "TYPE COUNT" for each kind of resource, summed over
// the process's connections, then "total COUNT". Status 1 where the server cannot tell.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_resources PID\n");
    return 2;
  }
  const pid_t pid = static_cast<pid_t>(std::strtol(argv[1], nullptr, 10));
  Display* display = XOpenDisplay(nullptr);
  int event_base = 0, error_base = 0;
  if (!display || !XResQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "x_resources: no X server with X-Resource\n");
    return 1;
  }
  XResClientIdSpec every_client{0, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  if (XResQueryClientIds(display, 1, &every_client, &count, &ids) != Success) return 1;
  std::map<std::string, unsigned long> totals;
  unsigned long total = 0;
  for (long i = 0; i < count; ++i) {
    if (XResGetClientIdType(&ids[i]) != XRES_CLIENT_ID_PID || XResGetClientPid(&ids[i]) != pid)
      continue;
    int types = 0;
    XResType* kinds = nullptr;
    const auto& [client_id, length, value] = ids[i];  // the client's id, then its PID's bytes
    if (!XResQueryClientResources(display, client_id.client, &types, &kinds)) continue;
    for (int k = 0; k < types; ++k) {
      char* name = XGetAtomName(display, kinds[k].resource_type);
      totals[name ? name : "?"] += kinds[k].count;
      total += kinds[k].count;
      if (name) XFree(name);
    }
    XFree(kinds);
  }
  XResClientIdsDestroy(count, ids);
  for (const auto& [name, sum] : totals) std::printf("%s %lu\n", name.c_str(), sum);
  std::printf("total %lu\n", total);
  XCloseDisplay(display);
  return 0;
}
