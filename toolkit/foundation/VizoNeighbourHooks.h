// Connects the global record's hook slots (VizoGlobalHooks.h) to the
// neighbour interfaces, so that a later subsystem registers one services
// object and both the record and the workspace reach it. Slots that hold a
// function already are left alone. The application object connects them
// when it is made; calling again does nothing more.
#pragma once

void VIZOConnectNeighbourHooks();
