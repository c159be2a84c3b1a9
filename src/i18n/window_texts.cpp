/*
 * Holds constant tables that say, for each window section of the language file, which keys it has
 * and which control and property each key replaces. Callers can list the sections or look one up
 * by name. Each WindowTextSection pairs a section name and a window objectName with a span over
 * its own entry array. FindWindowTextSection scans those sections in table order and ignores
 * letter case. Entries flagged everyElement apply to whole control arrays, whose element names
 * come from ControlArrayElementName.
 */
#include "i18n/window_texts.h"

#include <array>

namespace brontevaskil {

namespace {

using P = TextProperty;
// Entries with this control address the window's own caption rather than a child widget.
constexpr const char* kWindow = "";

// Every section starts with the window title under "NombreForm.caption". Each remaining entry maps
// one key to one control and one property.
constexpr WindowTextEntry kReduccion[] = {
    {"NombreForm.caption", kWindow, P::Caption},
    {"Volver.caption", "cmdVolver", P::Caption},
    {"Tipo.caption", "lblTipo", P::Caption},
    {"NApuestas.caption", "lblNApuestas", P::Caption},
    {"Ciclos.caption", "lblCiclos", P::Caption},
    {"Aleatorio.caption", "lblAleatorio", P::Caption},
    {"Porcentaje.ToolTipText", "cmdPorcentaje", P::ToolTip},
    {"ActivarCiclos.ToolTipText", "chkActivarCiclos", P::ToolTip},
    {"Aleatorio.ToolTipText", "chkAleatorio", P::ToolTip},
    {"ApuestasExactas.caption", "lblApuestasExactas", P::Caption},
};

// The last two entries set everyElement, so one text goes to every chkFiltros_i and every
// lblNumeroELiminadas_i element.
constexpr WindowTextEntry kFiltros[] = {
    {"NombreForm.caption", kWindow, P::Caption},
    {"Volver.caption", "cmdVolver", P::Caption},
    {"titulo.caption", "lblTitulo", P::Caption},
    {"VerInformeEliminadas.ToolTipText", "cmdVerInformeEliminadas", P::ToolTip},
    {"INIFiltros.ToolTipText", "imgINIFiltros", P::ToolTip},
    {"FILTROBajosyAltos.caption", "cmdFILTROBajosyAltos", P::Caption},
    {"FILTRODecenas.caption", "cmdFILTRODecenas", P::Caption},
    {"FILTRODistancias.caption", "cmdFILTRODistancias", P::Caption},
    {"FILTROGruposdeNumeros.caption", "cmdFILTROGruposdeNumeros", P::Caption},
    {"FILTROGruposRelacionados.caption", "cmdFILTROGruposRelacionados", P::Caption},
    {"FILTROParesImpares.caption", "cmdFILTROParesImpares", P::Caption},
    {"FILTROSeguidos.caption", "cmdFILTROSeguidos", P::Caption},
    {"FILTROSumas.caption", "cmdFILTROSumas", P::Caption},
    {"FILTROTerminaciones.caption", "cmdFILTROTerminaciones", P::Caption},
    {"FILTROPosiciones.caption", "cmdFILTROPosiciones", P::Caption},
    {"FILTROHomologos.caption", "cmdFILTROHomologos", P::Caption},
    {"FILTROGruposApuestas.caption", "cmdFILTROGruposApuestas", P::Caption},
    {"chkFiltros.ToolTipText", "chkFiltros", P::ToolTip, true},
    {"lblNumeroELiminadas.ToolTipText", "lblNumeroELiminadas", P::ToolTip, true},
};

// lbltitulo_0..2 belong to one control array, but each has its own key. They are therefore listed
// one by one, under names built the way ControlArrayElementName builds them, and do not use
// everyElement.
constexpr WindowTextEntry kGarantias[] = {
    {"NombreForm.caption", kWindow, P::Caption},
    {"Volver.caption", "cmdVolver", P::Caption},
    {"CalcularGarantias.caption", "cmdCalcularGarantias", P::Caption},
    {"Apuestas.caption", "lblApuestas", P::Caption},
    {"Porcentajes.caption", "lblPorcentajes", P::Caption},
    {"ApuestasActuales.caption", "lblApuestasActuales", P::Caption},
    {"tituloProgress.caption", "lbltituloProgress", P::Caption},
    {"STOP.ToolTipText", "cmdSTOP", P::ToolTip},
    {"VerInformeTabulado.ToolTipText", "cmdVerInformeTabulado", P::ToolTip},
    {"Resumen.ToolTipText", "txtResumen", P::ToolTip},
    {"titulo0.Caption", "lbltitulo_0", P::Caption},
    {"titulo1.Caption", "lbltitulo_1", P::Caption},
    {"titulo2.Caption", "lbltitulo_2", P::Caption},
};

// A control may appear twice, once for each property. For example, cmdEscrutar gets its caption
// from "Escrutar.caption" and its tooltip from "Escrutar.ToolTipText", and lblComplementario does
// the same.
constexpr WindowTextEntry kEscrutarSimple[] = {
    {"NombreForm.caption", kWindow, P::Caption},
    {"Volver.caption", "cmdVolver", P::Caption},
    {"Escrutar.caption", "cmdEscrutar", P::Caption},
    {"VerBoletosPremiados.caption", "cmdVerBoletosPremiados", P::Caption},
    {"CalculadoraPremios.caption", "cmdCalculadoraPremios", P::Caption},
    {"Escrutar.ToolTipText", "cmdEscrutar", P::ToolTip},
    {"VerBoletosPremiados.ToolTipText", "cmdVerBoletosPremiados", P::ToolTip},
    {"CalculadoraPremios.ToolTipText", "cmdCalculadoraPremios", P::ToolTip},
    {"Complementario.caption", "lblComplementario", P::Caption},
    {"Complementario.ToolTipText", "lblComplementario", P::ToolTip},
    {"cboComplementario.ToolTipText", "cboComplementario", P::ToolTip},
    {"Primero.ToolTipText", "cmdPrimero", P::ToolTip},
    {"Retroceder.ToolTipText", "cmdRetroceder", P::ToolTip},
    {"Avanzar.ToolTipText", "cmdAvanzar", P::ToolTip},
    {"Ultimo.ToolTipText", "cmdUltimo", P::ToolTip},
    {"ININumeros.ToolTipText", "imgININumeros", P::ToolTip},
    {"Auto.ToolTipText", "cmdAuto", P::ToolTip},
};

// This window has no return button, so it has no Volver key, unlike most sections.
constexpr WindowTextEntry kVentanaProceso[] = {
    {"NombreForm.caption", kWindow, P::Caption},
    {"TitTipo.caption", "lblTitTipo", P::Caption},
    {"TitApuestas.caption", "lblTitApuestas", P::Caption},
    {"TitCicloActual.caption", "lblTitCicloActual", P::Caption},
    {"DETENER.ToolTipText", "cmdDETENER", P::ToolTip},
};

// "VerAnalisis.tooltiptext" is spelled in lower case but still matches the file's key, because
// matching ignores case.
constexpr WindowTextEntry kAnalisis[] = {
    {"NombreForm.caption", kWindow, P::Caption},
    {"Volver.caption", "cmdVolver", P::Caption},
    {"Numeros.caption", "lblNumeros", P::Caption},
    {"VerAnalisis.tooltiptext", "cmdVerAnalisis", P::ToolTip},
};

// This window has only its title to replace.
constexpr WindowTextEntry kAcercaDe[] = {
    {"NombreForm.caption", kWindow, P::Caption},
};

// std::array deduces its element type and size from the initialisers. The order here is the order
// WindowTextSections returns and the order FindWindowTextSection searches.
constexpr std::array kSections = {
    WindowTextSection{"FREDUCCION", "frmReduccion", kReduccion},
    WindowTextSection{"FFILTROS", "frmFiltros", kFiltros},
    WindowTextSection{"FGARANTIAS", "frmGarantiasTOTAL", kGarantias},
    WindowTextSection{"FESCRUTARSIMPLE", "frmEscrutarSimple", kEscrutarSimple},
    WindowTextSection{"FVENTANAPROCESO", "frmVentanaProceso", kVentanaProceso},
    WindowTextSection{"FANALISIS", "frmAnalisis", kAnalisis},
    WindowTextSection{"FACERCADE", "frmAcercaDe", kAcercaDe},
};

}  // namespace

std::span<const WindowTextSection> WindowTextSections() {
  // The span points into the static table, so it stays valid for the whole run of the program.
  return kSections;
}

const WindowTextSection* FindWindowTextSection(const QString& section) {
  for (const WindowTextSection& s : kSections)
    if (section.compare(QLatin1String(s.section), Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

QString ControlArrayElementName(const QString& name, int index) {
  // Example: ("chkFiltros", 3) gives "chkFiltros_3".
  return name + u'_' + QString::number(index);
}

}  // namespace brontevaskil
