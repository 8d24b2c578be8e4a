# Wine for the Windows build's tests; source it. One prefix serves a whole test run, and one
# wineserver session at a time runs in it.

# wine_prefix_create: a fresh 64-bit prefix in a temporary folder, exported as WINEPREFIX, with
# the crash dialog off (it would wait for a click).
wine_prefix_create() {
  export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  WINEPREFIX=$(mktemp -d)
  wineboot --init </dev/null >/dev/null 2>&1
  wineserver -w
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    </dev/null >/dev/null 2>&1
  wineserver -w
}

# wine_prefix_remove: ends any session and deletes the prefix.
wine_prefix_remove() {
  wine_session_end
  [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]] && rm -rf "$WINEPREFIX"
  unset WINEPREFIX
}

# wine_session_start [DESKTOP]: a wineserver that stays up between programs, with the desktop's
# helper processes already running. Started with stdio on /dev/null and in its own session: the
# helpers would otherwise inherit the caller's pipes (a ctest's among them) and keep them open.
# The desktop process talks to the X server named by DISPLAY at this moment. With DESKTOP (WxH)
# the desktop is one X window of that size, a virtual desktop, which takes display mode
# switches; wine_session_end turns that off again.
wine_session_start() {
  if [[ -n "${1:-}" ]]; then
    # reg opens the desktop as the registry has it, so the size goes in first, in a server of
    # its own.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f
    wineserver -k
    wineserver -w
    WINE_VIRTUAL_DESKTOP=1
  fi </dev/null >/dev/null 2>&1
  # -w: back once the server, which puts itself in the background, takes connections.
  setsid -w wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
}

# wine_session_end: ends the session's server and every Wine process of it.
wine_session_end() {
  if [[ -n "${WINE_VIRTUAL_DESKTOP:-}" ]]; then
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f </dev/null >/dev/null 2>&1 || true
    unset WINE_VIRTUAL_DESKTOP
  fi
  wineserver -k </dev/null >/dev/null 2>&1 || true  # 1 when none runs
  wineserver -w </dev/null >/dev/null 2>&1 || true
}
