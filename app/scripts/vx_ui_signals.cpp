/*
 * Creates the bus on the first call and returns that same object afterwards; nothing here deletes
 * it.
 */
#include "scripts/vx_ui_signals.h"

VxUISignals* VxUISignals::inst() {
    static VxUISignals* instance = new VxUISignals();
    return instance;
}
