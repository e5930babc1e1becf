#pragma once
// Numbers of the misc page (controls, strings). Plain #defines: velarik.rc reads this file too.
