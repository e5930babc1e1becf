#pragma once
// Numbers of the shell area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.
