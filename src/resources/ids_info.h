#pragma once
// Numbers of the info area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.
