#ifndef SETUPACTION_H
#define SETUPACTION_H
/* The custom actions that end the set-up of the system: LaunchReadMe opens the read-me file of
   an installed component, LaunchProgram starts the program file of one. The package's set-up
   file names component and file (ProductCode, LAUNCHPREADMECOMPCODE, READMEFILETOLAUNCHATEND,
   LAUNCHPROGRAMCOMPCODE, PROGRAMFILETOLAUNCHATEND, CMDLINEFORPROGRAMFILE, one NAME=value a
   line). Both actions show nothing, check nothing they started and always answer 0. */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define SETUPACTION_EXPORT __attribute__((visibility("default")))
#else
#define SETUPACTION_EXPORT
#endif

typedef struct SetupSession* SETUPHANDLE;

SETUPACTION_EXPORT unsigned int LaunchReadMe(SETUPHANDLE hInstall);
SETUPACTION_EXPORT unsigned int LaunchProgram(SETUPHANDLE hInstall);

/* The installation of an installed package: its properties from the set-up file, its
   components from the list of its installed files that dpkg keeps in the folder given (NULL:
   /var/lib/dpkg/info). The file opens through xdg-open, the program starts on its own. NULL
   when the set-up file cannot be read. */
SETUPACTION_EXPORT SETUPHANDLE SetupOpenPackage(const char* setupFile, const char* fileListFolder);
SETUPACTION_EXPORT void SetupCloseHandle(SETUPHANDLE hInstall);
/* Sets a property of the installation for the actions that follow (a NULL value empties it);
   0 on success, 1 for a handle or name of NULL. */
SETUPACTION_EXPORT unsigned int SetupSetProperty(SETUPHANDLE hInstall, const char* name,
                                                 const char* value);

#ifdef __cplusplus
}
#endif

#endif
