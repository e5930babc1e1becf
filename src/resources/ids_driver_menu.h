#pragma once
// Numbers of the driver menu page (controls, strings). Plain #defines: velarik.rc reads this file too.
