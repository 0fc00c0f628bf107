#pragma once
// Every executable built on the layer supplies its resources (strings, sounds, cursors, dialogs);
// the process entry installs them before WinMain runs.

#include "resources/ResourceTable.h"

const plat::res::ResourceTable& velmora_program_resources();
