#include "app/config_dialog.h"

#include "platform/process.h"

// Placeholder until the window exists: configuration ends at once.
void RunConfigDialog() { platform::end_process(); }
