#pragma once
#include "transfer/TransferDriver.h"

// Delivery method "1" into the target window: the DevTools route when the browser offers it,
// otherwise the script address typed into the address bar (the control the mapping row "ADI"
// names, or Ctrl+L without one) character by character, then Enter.
void DeliverWebForm(IdentityForm &form, const MappingList &mapping, const TransferBackends &backends,
                    const TopWindow &target);

// Types `text` literally (no key language) and then Enter into whatever has the focus. No key
// stays down on any way out.
void TypeLiterally(KeyInjector &keys, const QString &text);
