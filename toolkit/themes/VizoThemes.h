// The look switch creates themes by class name, so a program that names no
// theme class would lose them to the static link: calling this once at
// start-up keeps every theme's class in the program.
#pragma once

void VIZORegisterThemes();
