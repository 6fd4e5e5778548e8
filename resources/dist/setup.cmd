@echo off
rem Makes this folder Cantaro's: writes the registry entries that start-up
rem needs, pointing at the folder this script lies in. It asks nothing and
rem may be run again after the folder has moved.
setlocal
set folder=%~dp0
set shared=HKCR\Software\Ostrane\Preferences

rem The folders of the shared components. A backslash before a closing
rem quote is doubled, or it would escape the quote.
call :folder DT_Common "%folder%\"
if errorlevel 1 goto failed
call :folder DT_Plugins "%folder%\"
if errorlevel 1 goto failed
call :folder DT_Codecs "%folder%\"
if errorlevel 1 goto failed
call :folder DT_EncSDK "%folder%\"
if errorlevel 1 goto failed
call :folder DT_Update "%folder%update\\"
if errorlevel 1 goto failed

rem The search partner of the Music Search page, and the default one.
set search=HKCR\Software\Ostrane\Cantaro\1.0\Preferences\Search
reg add "%search%\Partners\cantaro|Cantaro Music" /f >nul
if errorlevel 1 goto failed
reg add "%search%\Default" /ve /t REG_SZ /d "Cantaro Music" /f >nul
if errorlevel 1 goto failed

echo Cantaro is set up in %folder%
exit /b 0

:folder
reg add "%shared%\%1" /ve /t REG_SZ /d %2 /f >nul
exit /b %errorlevel%

:failed
echo Cantaro could not be set up: the registry could not be written.
exit /b 1
