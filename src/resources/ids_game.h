#pragma once
// Numbers of the game area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.
