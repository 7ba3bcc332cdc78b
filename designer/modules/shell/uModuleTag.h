#pragma once

/// What a card of the start window or an icon of the rail stands for.
enum class TModuleTag { Corel, Illustrator, AutoCad, Files, Zorvalen, Exit, DesignerTools };
