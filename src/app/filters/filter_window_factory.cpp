// Which window each button of the filter list opens.
#include "app/filters/frm_filtro_altosbajos.h"
#include "app/filters/frm_filtro_decenas.h"
#include "app/filters/frm_filtro_distancias.h"
#include "app/filters/frm_filtro_grupos.h"
#include "app/filters/frm_filtro_gruposapuestas.h"
#include "app/filters/frm_filtro_grurelacionados.h"
#include "app/filters/frm_filtro_homologos.h"
#include "app/filters/frm_filtro_paresimpares.h"
#include "app/filters/frm_filtro_posiciones.h"
#include "app/filters/frm_filtro_seguidos.h"
#include "app/filters/frm_filtro_sumas.h"
#include "app/filters/frm_filtro_terminaciones.h"
#include "app/filters/frm_filtros.h"

namespace brontevaskil {

// Each of the twelve cases builds the window class for its filter and hands the caller sole
// ownership of it. The window keeps references to `settings`, `inputs` and `services` rather than
// copies, because FilterWindow holds them as reference members, so all three must outlive it.
std::unique_ptr<FilterWindow> CreateFilterWindow(FilterId id, FilterSettings& settings,
                                                 const FilterWindowInputs& inputs,
                                                 FilterWindowServices& services, QWidget* parent) {
  // The switch has no default, so the compiler can warn when a FilterId value has no case here.
  switch (id) {
    case FilterId::ALTOSBAJOS:
      return std::make_unique<frmFiltroALTOSBAJOS>(settings, inputs, services, parent);
    case FilterId::DECENAS:
      return std::make_unique<frmFiltroDECENAS>(settings, inputs, services, parent);
    case FilterId::DISTANCIAS:
      return std::make_unique<frmFiltroDISTANCIAS>(settings, inputs, services, parent);
    case FilterId::PARESIMPARES:
      return std::make_unique<frmFiltroPARESIMPARES>(settings, inputs, services, parent);
    case FilterId::SEGUIDOS:
      return std::make_unique<frmFiltroSEGUIDOS>(settings, inputs, services, parent);
    case FilterId::SUMAS:
      return std::make_unique<frmFiltroSUMAS>(settings, inputs, services, parent);
    case FilterId::TERMINACIONES:
      return std::make_unique<frmFiltroTERMINACIONES>(settings, inputs, services, parent);
    case FilterId::POSICIONES:
      return std::make_unique<frmFiltroPOSICIONES>(settings, inputs, services, parent);
    case FilterId::HOMOLOGOS:
      return std::make_unique<frmFiltroHOMOLOGOS>(settings, inputs, services, parent);
    case FilterId::GRUPOS:
      return std::make_unique<frmFiltroGRUPOS>(settings, inputs, services, parent);
    case FilterId::GRUPOSRELACIONADOS:
      return std::make_unique<frmFiltroGRURELACIONADOS>(settings, inputs, services, parent);
    case FilterId::GRUPOSDEAPUESTAS:
      return std::make_unique<frmFiltroGRUPOSApuestas>(settings, inputs, services, parent);
  }
  // Reached only for a FilterId value that matches none of the cases above, so callers must check
  // for nullptr before showing the window.
  return nullptr;
}

}  // namespace brontevaskil
