#pragma once
// Numbers of the progress area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.
