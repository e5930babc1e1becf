#pragma once
// Numbers of the pit crew page (controls, strings). Plain #defines: velarik.rc reads this file too.
