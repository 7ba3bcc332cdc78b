#pragma once

#include "designer/modules/codes/uDesignerCode.h"
#include "platform/uPlatform.h"

enum class TCodeTarget { Corel, Illustrator };

/// Places the symbol in the application's active document, starting the application and a document when needed.
/// It blocks the calling thread, and raises when the transfer fails.
void TransferDesignerCode(TPlatform platform, TCodeTarget target, const TDesignerCode& code);
