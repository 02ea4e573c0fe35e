/*
 * Runs the stored callbacks, each tested first because calling an empty std::function throws.
 */
#include "widgets/dialog/dialog_info.h"

void DialogInfo::run_submit(const QVariant& value) const {
    if (on_submit) on_submit(value);
}

void DialogInfo::run_cancel() const {
    if (on_cancel) on_cancel();
}

void DialogInfo::run_close() const {
    if (on_close) on_close();
}
